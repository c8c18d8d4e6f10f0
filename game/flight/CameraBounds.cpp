/*
 * Tests positions against a box's extent on x and z; y is ignored, and a point exactly on an edge
 * counts as inside.
 */
#include "game/flight/CameraBounds.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"

void CameraBounds::Start() {
    m_box = GetComponent<vx::BoxCollider>();
}

glm::vec3 CameraBounds::HalfSize() const {
    const vx::BoxCollider* box = m_box ? m_box.Get() : GetComponent<vx::BoxCollider>();
    // Without a box the range shrinks to the object's own position.
    if (!box) return glm::vec3(0);
    // The absolute value keeps a negative scale from swapping minimum and maximum: size 4 at scale
    // -3 gives 6.
    return glm::abs(box->Size() * transform().LossyScale()) * 0.5f;
}

glm::vec2 CameraBounds::HorizontalMinMax() const {
    const float x = transform().Position().x, w = HalfSize().x;
    return {x - w, x + w};
}

glm::vec2 CameraBounds::VerticalMinMax() const {
    const float z = transform().Position().z, w = HalfSize().z;
    return {z - w, z + w};
}

bool CameraBounds::IsOutOfBoundsHorizontal(const glm::vec3& pos) const {
    const glm::vec2 r = HorizontalMinMax();
    return pos.x < r.x || pos.x > r.y;
}

bool CameraBounds::IsOutOfBoundsVertical(const glm::vec3& pos) const {
    const glm::vec2 r = VerticalMinMax();
    return pos.z < r.x || pos.z > r.y;
}

bool CameraBounds::IsOutOfBounds(const glm::vec3& pos) const {
    return IsOutOfBoundsHorizontal(pos) || IsOutOfBoundsVertical(pos);
}
