#pragma once
// Bullet shapes for collider geometry at a given scale.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/Collider.h"

namespace vx::detail {

// The shape centred on its own origin (the collider's centre is placed by the caller). Sizes
// too small to simulate are raised to a tiny minimum.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale);

// What BuildShape made a shape from (the centre aside). Two keys equal to the bit build equal
// shapes.
struct ShapeKey {
    ColliderShape shape;
    glm::vec3 scale{1};
};
bool SameShape(const ShapeKey& a, const ShapeKey& b);

}  // namespace vx::detail
