#include "engine/physics/internal/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cstring>

#include "engine/physics/internal/BulletMath.h"

namespace vx::detail {

namespace {
// Below this Bullet's margins and GJK lose accuracy; shapes stay at least this big.
constexpr float kMinExtent = 1e-4f;
// Bullet's usual convex margin, shrunk for small boxes so their outer size stays exact.
constexpr float kBoxMargin = 0.04f;

float MaxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}
float MinComponent(const glm::vec3& v) {
    return std::min({v.x, v.y, v.z});
}
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

bool SameShape(const ShapeKey& a, const ShapeKey& b) {
    return a.shape.kind == b.shape.kind && a.shape.direction == b.shape.direction &&
           SameBits(a.shape.radius, b.shape.radius) && SameBits(a.shape.size, b.shape.size) &&
           SameBits(a.shape.height, b.shape.height) && SameBits(a.scale, b.scale);
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere: {
            // A scaled sphere stays a sphere, as big as its largest axis.
            const float r = std::max(shape.radius * MaxComponent(s), kMinExtent);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::max(0.5f * shape.size * s, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(kBoxMargin, 0.5f * MinComponent(half)));
            return box;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(shape.radius * across, kMinExtent);
            // Bullet's height is the straight part between the two cap centres.
            const float straight = std::max(shape.height * along - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
            return std::make_unique<btCapsuleShape>(r, straight);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

}  // namespace vx::detail
