#pragma once
// One object in the Bullet world and the colliders it stands for.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/internal/ShapeBuilder.h"

namespace vx {
class Collider;
class Rigidbody;
}  // namespace vx

namespace vx::detail {

struct BodyRecord {
    enum class Kind : std::uint8_t {
        Dynamic,    // a Rigidbody's body, moved by the solver
        Kinematic,  // a Rigidbody's body, moved by its Transform
        Static,     // a solid collider without a Rigidbody
        Trigger,    // a trigger collider, static or riding on `rigidbody`
    };

    Kind kind = Kind::Static;
    Rigidbody* rigidbody = nullptr;    // the body's owner, or the body a trigger rides on
    std::vector<Collider*> colliders;  // by compound child index; a slot empties on removal
    bool compound = false;             // contact and ray indices name compound children
    std::uint32_t layerBits = 0;       // union of the colliders' layers
    bool inWorld = false;
    // A dynamic body with no solid collider meets nothing: it stays out of Bullet's world (no
    // bounds, pairs or islands to keep) and the scene steps it alone, as Bullet would.
    bool free = false;
    std::size_t freeIndex = 0;  // position in the scene's list of free bodies
    bool nested = false;        // a body hangs below this one's, or this one below another
    // A free body integrated without renewing Bullet's world inertia tensor, which only the
    // solver reads: renewed before the body meets the solver or is placed by the game.
    bool inertiaStale = false;
    bool refilter = false;  // layers changed: pairs must be filtered again
    // What one step of a free body leaves for the next (see FreeMotion.h): the turn of a step,
    // made of a sine and a cosine of the angular velocity, and the rotation read back from the
    // basis, which the write-back and the next step's integration both read.
    btVector3 turnVelocity{0, 0, 0};
    btScalar turnStep = 0;
    btQuaternion turn{0, 0, 0, 1};
    bool hasTurn = false;
    btMatrix3x3 rotationBasis;
    btQuaternion basisRotation{0, 0, 0, 1};
    bool hasBasisRotation = false;
    glm::quat unitRotation{1, 0, 0, 0};  // basisRotation normalized, for the write-back
    bool hasUnitRotation = false;
    // A carried spin (Rigidbody::SetCarriedSpin): the rotation the body was last turned to, kept
    // as a quaternion, the step it was turned at (it goes on from it only in the next step, and
    // only if nothing placed the body meanwhile), and whether the write-back is still to read it.
    btQuaternion carried{0, 0, 0, 1};
    std::uint64_t carriedStep = ~std::uint64_t(0);
    bool carriedFresh = false;
    std::size_t index = 0;  // position in the scene's record list
    // The pose the scene last refreshed the object's bounds at, and the collision pass that
    // refresh was for (see DynamicsWorld::RefreshBounds).
    btTransform boundsPose;
    std::uint64_t boundsPass = ~std::uint64_t(0);
    // The velocities the world's step predicted the body's pose with, and the step (see
    // DynamicsWorld::integrateTransforms).
    btVector3 predictedLinear{0, 0, 0};
    btVector3 predictedAngular{0, 0, 0};
    std::uint64_t predictedStep = ~std::uint64_t(0);

    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<ShapeKey> childKeys;  // what each child of a compound root was built from
    std::unique_ptr<btCollisionObject> object;

    bool IsBody() const { return kind == Kind::Dynamic || kind == Kind::Kinematic; }
    bool IsTrigger() const { return kind == Kind::Trigger; }
    bool HasCollider() const {
        for (const Collider* c : colliders)
            if (c) return true;
        return false;
    }

    static BodyRecord* Of(const btCollisionObject* obj) {
        return obj ? static_cast<BodyRecord*>(obj->getUserPointer()) : nullptr;
    }
    Collider* ColliderAt(int childIndex) const {
        const int i = compound ? childIndex : 0;
        return i >= 0 && std::size_t(i) < colliders.size() ? colliders[i] : nullptr;
    }
};

}  // namespace vx::detail
