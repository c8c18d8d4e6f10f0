#pragma once
// The Bullet world behind a PhysicsWorld: the records of bodies and colliders, the binding of
// colliders to rigidbodies, the Transform sync, the step and the contact bookkeeping.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ContactTracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btRigidBody;

namespace vx {
class Collider;
class Rigidbody;
class Transform;
}  // namespace vx

namespace vx::detail {

class DynamicsWorld;

class PhysicsScene {
  public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void MarkBindingsDirty() { m_bindingsDirty = true; }
    // Lets every registered component go (the scene is going away before them).
    void ReleaseAll();

    glm::vec3 Gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& g) { m_gravity = g; }

    // Brings the simulation up to date with the Transforms and components.
    void Sync() { SyncFromScene(false); }
    // One step of exactly dt; collects the contact events of the step.
    void Step(float dt);
    // Raises the callbacks collected by the last Step.
    void DispatchEvents();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance, std::uint32_t layerMask,
                                       QueryTriggers triggers);

    int ObjectCount() const;

  private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };
    struct PendingContact {
        bool trigger = false;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        std::vector<ContactPoint> points;  // from a's side
        glm::vec3 relativeVelocity{0};     // b's velocity minus a's
        glm::vec3 impulse{0};              // on a
    };
    struct RayHitRaw {
        float fraction;
        const btCollisionObject* object;
        Collider* collider;
        glm::vec3 normal;
    };
    class RayCollector;

    // Binding of colliders to bodies and records.
    void Rebind();
    Rigidbody* FindBody(Collider* c) const;
    void Attach(Collider* c, Rigidbody* rb, bool asTrigger);
    void Detach(Collider* c);
    BodyRecord* NewRecord(BodyRecord::Kind kind);
    void DestroyRecord(BodyRecord* r);
    void AddToWorld(BodyRecord* r);
    void RemoveFromWorld(BodyRecord* r);
    void RecomputeLayers(BodyRecord* r);
    void BuildOwnRecordShape(Collider* c);
    void RebuildBody(Rigidbody* rb);
    void ApplyMass(Rigidbody* rb);

    // Sync and step.
    void SyncFromScene(bool forStep);
    // A body under another body moves when that one is written back: marks both, says if any.
    bool MarkNestedBodies();
    bool CheckBodyColliders(Rigidbody* rb);
    bool RefreshChildPose(Collider* c, Rigidbody* rb);
    void SyncBodyPose(Rigidbody* rb, bool forStep);
    void SyncOwnRecordPose(Collider* c);
    void IntegrateVelocities(Rigidbody* rb, float dt);
    [[gnu::noinline]] void AddMotion(Rigidbody* rb, float dt, glm::vec3& v, glm::vec3& w) const;
    void StepFreeBody(BodyRecord* r, float dt);
    void StepFreeBodies(float dt);
    // The bodies the world's step takes in the list's order: all of them unless free bodies are
    // stepped apart (see Step), then those that are not, kept until a body, its freedom or its
    // nesting changes.
    const std::vector<Rigidbody*>& InOrder(bool anyFree);
    void IntegrateInOrder(const std::vector<Rigidbody*>& order, float dt);
    void WriteBackInOrder(const std::vector<Rigidbody*>& order);
    static void RenewInertia(BodyRecord* r);
    void WriteBack(Rigidbody* rb);
    void CollectContacts();
    void Deliver(const PendingContact& e, bool sideA);

    bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    glm::vec3& unitDir, float& length);
    void CastRay(const glm::vec3& origin, const glm::vec3& unitDir, float length,
                 std::uint32_t layerMask, QueryTriggers triggers, bool all,
                 std::vector<RayHitRaw>& out);
    RaycastHit MakeHit(const RayHitRaw& raw, const glm::vec3& origin, const glm::vec3& unitDir,
                       float length) const;

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<DynamicsWorld> m_world;
    PairFilter m_filter;

    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_rigidbodies;
    std::vector<std::unique_ptr<BodyRecord>> m_records;
    std::vector<BodyRecord*> m_freeBodies;
    std::vector<Rigidbody*> m_inOrder;  // see InOrder
    bool m_inOrderStale = true;
    bool m_bindingsDirty = false;
    std::uint64_t m_seenTransformChanges = ~std::uint64_t(0);
    bool m_nestedBodies = false;
    std::uint64_t m_seenStructure = ~std::uint64_t(0);  // GameObject::StructureCount()
    std::uint64_t m_matrixVersion = 0;
    glm::vec3 m_gravity{0, -9.81f, 0};

    ContactTracker m_tracker;
    std::uint64_t m_step = 0;
    std::vector<PendingContact> m_events;
};

// A number that changes when the chain of parents above a Transform changes.
std::uint64_t AncestryKey(const Transform& t);

}  // namespace vx::detail
