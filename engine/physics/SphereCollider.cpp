/*
 * Each setter stores a checked value and then calls ShapeChanged, even when the check kept the old
 * one; Shape packs the stored radius and center, unscaled, into a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeValidation.h"

namespace vx {

void SphereCollider::SetRadius(float radius) {
    m_radius = detail::CheckedSize(radius, m_radius, "SphereCollider radius");
    ShapeChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
    m_center = detail::CheckedPoint(center, m_center, "SphereCollider center");
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = m_center;
    s.radius = m_radius;
    return s;
}

}  // namespace vx
