/*
 * Holds a capsule's radius, height, axis and centre: accepted edits flag the shape as changed, and
 * Shape copies the fields into a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/physics/ShapeValidation.h"
#include "engine/platform/Log.h"

namespace vx {

void CapsuleCollider::SetRadius(float radius) {
    m_radius = detail::CheckedSize(radius, m_radius, "CapsuleCollider radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = detail::CheckedSize(height, m_height, "CapsuleCollider height");
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // X to Z are the consecutive values 0 to 2, so two comparisons cover the range. A rejected
    // axis returns before ShapeChanged, leaving the dirty flag as it was.
    if (axis < X || axis > Z) {
        Log::Warning("CapsuleCollider direction " + std::to_string(axis) +
                     " is not 0 (X), 1 (Y) or 2 (Z); the previous axis is kept.");
        return;
    }
    m_direction = axis;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    m_center = detail::CheckedPoint(center, m_center, "CapsuleCollider center");
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    // The size member keeps its default, as it describes boxes only.
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = m_center;
    s.radius = m_radius;
    s.height = m_height;
    s.direction = m_direction;
    return s;
}

}  // namespace vx
