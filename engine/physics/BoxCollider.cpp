/*
 * Passes box edits through the shared shape checks along with the current value, then flags the
 * shape as changed; Shape packs the fields into a ColliderShape tagged Box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeValidation.h"

namespace vx {

void BoxCollider::SetSize(const glm::vec3& size) {
    m_size = detail::CheckedSize(size, m_size, "BoxCollider size");
    ShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    m_center = detail::CheckedPoint(center, m_center, "BoxCollider center");
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = m_center;
    s.size = m_size;
    return s;
}

}  // namespace vx
