#include "engine/physics/internal/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace vx::detail {

namespace {

// Below these speeds (units and radians per second) for kSleepSeconds a body at rest sleeps.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
constexpr float kSleepSeconds = 0.5f;  // a body turning at the top of an arc does not doze off

bool LayersCollide(std::uint32_t a, std::uint32_t b) {
    for (std::uint32_t bits = a; bits; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        if (Layers::CollisionMask(layer) & b) return true;
    }
    return false;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T* item, std::size_t T::*index) {
    const std::size_t i = item->*index;
    if (i >= list.size() || list[i] != item) return;
    list[i] = list.back();
    list[i]->*index = i;
    list.pop_back();
}

// A solid collider sits exactly on the body's origin: the body can use its shape directly.
bool IsIdentity(const glm::vec3& p, const glm::quat& q) {
    return p == glm::vec3(0) && q == glm::quat(1, 0, 0, 0);
}

}  // namespace

std::uint64_t AncestryKey(const Transform& t) {
    std::uint64_t key = 1469598103934665603ull;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) {
        key ^= std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
        key *= 1099511628211ull;
    }
    return key;
}

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                       btBroadphaseProxy* p1) const {
    const BodyRecord* a = BodyRecord::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const BodyRecord* b = BodyRecord::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
    // The colliders of one body never meet each other.
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
    if (!LayersCollide(a->layerBits, b->layerBits)) return false;
    // A trigger notices anything as long as one side is a rigidbody (kinematic ones too); solid
    // pairs need one body the solver moves, since static and kinematic ones never react.
    if (a->IsTrigger() || b->IsTrigger()) return a->rigidbody || b->rigidbody;
    return a->kind == BodyRecord::Kind::Dynamic || b->kind == BodyRecord::Kind::Dynamic;
}

namespace {

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, 4.4 MB made
// and touched up front; a scene here has a few dozen touching pairs at most. A pool that runs
// out takes the rest from the heap, so this bounds nothing but the memory held.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : m_config(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<ContactSolver>()),
      m_world(std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                              m_solver.get(), m_config.get())),
      m_matrixVersion(Layers::MatrixVersion()) {
    // Gravity, forces and drag are integrated by us before each step, so Bullet's are off.
    m_world->setGravity(btVector3(0, 0, 0));
    // Only bodies that can move get their bounds refreshed every step; static colliders are
    // refreshed when their Transform moves.
    m_world->setForceUpdateAllAabbs(false);
    gDeactivationTime = kSleepSeconds;  // Bullet keeps this one setting process-wide
    m_world->getPairCache()->setOverlapFilterCallback(&m_filter);
}

PhysicsScene::~PhysicsScene() {
    ReleaseAll();
    m_world.reset();
}

void PhysicsScene::ReleaseAll() {
    for (Rigidbody* rb : std::vector<Rigidbody*>(m_rigidbodies)) Unregister(rb);
    for (Collider* c : std::vector<Collider*>(m_colliders)) Unregister(c);
    m_events.clear();
    m_tracker.Clear();
}

int PhysicsScene::ObjectCount() const {
    return m_world->getNumCollisionObjects() + int(m_freeBodies.size());
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsScene::Register(Collider* c) {
    if (c->m_scene) return;
    c->m_scene = this;
    c->m_registryIndex = m_colliders.size();
    m_colliders.push_back(c);
    c->m_record = nullptr;
    c->m_boundBody = nullptr;
    c->m_shapeDirty = true;
    c->m_cachedLayer = c->gameObject().Layer();
    c->m_ancestry = AncestryKey(c->transform());
    m_bindingsDirty = true;
}

void PhysicsScene::Unregister(Collider* c) {
    if (c->m_scene != this) return;
    Detach(c);
    m_tracker.Forget(c);
    SwapRemove(m_colliders, c, &Collider::m_registryIndex);
    c->m_scene = nullptr;
}

void PhysicsScene::Register(Rigidbody* rb) {
    if (rb->m_scene) return;
    rb->m_scene = this;
    rb->m_registryIndex = m_rigidbodies.size();
    m_rigidbodies.push_back(rb);
    m_inOrderStale = true;

    BodyRecord* r =
        NewRecord(rb->m_isKinematic ? BodyRecord::Kind::Kinematic : BodyRecord::Kind::Dynamic);
    r->rigidbody = rb;
    r->compound = true;
    r->root = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, r->root.get(), btVector3(1, 1, 1));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(r);
    // Gyroscopic terms would change the spin of free bodies on their own; game tuning expects
    // a body to keep its angular velocity until something acts on it.
    body->setFlags(body->getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT |
                                        BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                        BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
    body->setDamping(0, 0);
    r->object = std::move(body);
    rb->m_record = r;
    rb->m_bodyDirty = true;
    // The Transform is where the body starts.
    rb->m_syncedPosition = rb->transform().Position();
    rb->m_syncedRotation = rb->transform().Rotation();
    rb->m_syncedAt = Transform::ChangeCount();
    rb->m_hasWrittenPosition = false;
    r->object->setWorldTransform(ToBt(rb->m_syncedPosition, rb->m_syncedRotation));
    r->object->setInterpolationWorldTransform(r->object->getWorldTransform());
    m_bindingsDirty = true;
}

void PhysicsScene::Unregister(Rigidbody* rb) {
    if (rb->m_scene != this) return;
    // Its colliders stay registered and find a new owner (or become static) at the next sync.
    for (Collider* c : std::vector<Collider*>(rb->m_colliders)) Detach(c);
    rb->m_colliders.clear();
    if (rb->m_record) DestroyRecord(rb->m_record);
    rb->m_record = nullptr;
    SwapRemove(m_rigidbodies, rb, &Rigidbody::m_registryIndex);
    m_inOrderStale = true;
    rb->m_scene = nullptr;
    m_bindingsDirty = true;
}

// ---- binding --------------------------------------------------------------------------------

Rigidbody* PhysicsScene::FindBody(Collider* c) const {
    for (Transform* t = &c->transform(); t; t = t->Parent())
        for (const auto& comp : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->m_scene == this)
                return rb;
    return nullptr;
}

void PhysicsScene::Rebind() {
    m_bindingsDirty = false;
    for (Collider* c : m_colliders) {
        Rigidbody* want = FindBody(c);
        const bool asTrigger = c->m_isTrigger;
        if (c->m_record && want == c->m_boundBody && asTrigger == c->m_boundAsTrigger) continue;
        Detach(c);
        Attach(c, want, asTrigger);
    }
}

void PhysicsScene::Attach(Collider* c, Rigidbody* rb, bool asTrigger) {
    c->m_boundBody = rb;
    c->m_boundAsTrigger = asTrigger;
    c->m_shapeDirty = true;
    if (rb) rb->m_colliders.push_back(c);
    if (rb && !asTrigger) {
        c->m_record = rb->m_record;
        c->m_childIndex = -1;  // placed by the body's rebuild
        rb->m_bodyDirty = true;
        return;
    }
    BodyRecord* r = NewRecord(BodyRecord::Kind::Trigger);
    if (!asTrigger) r->kind = BodyRecord::Kind::Static;
    r->rigidbody = rb;
    r->colliders.push_back(c);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setUserPointer(r);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (asTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    r->object = std::move(obj);
    c->m_record = r;
    c->m_childIndex = 0;
    BuildOwnRecordShape(c);
}

void PhysicsScene::Detach(Collider* c) {
    if (Rigidbody* rb = c->m_boundBody) {
        std::erase(rb->m_colliders, c);
        if (c->m_record && c->m_record == rb->m_record) {
            BodyRecord* r = rb->m_record;
            // Contacts and ray hits on the stale compound child read an empty slot until the
            // body is rebuilt before the next step.
            for (Collider*& slot : r->colliders)
                if (slot == c) slot = nullptr;
            rb->m_bodyDirty = true;
            c->m_record = nullptr;
        }
    }
    if (c->m_record) DestroyRecord(c->m_record);
    c->m_record = nullptr;
    c->m_boundBody = nullptr;
    c->m_childIndex = 0;
}

// ---- records --------------------------------------------------------------------------------

BodyRecord* PhysicsScene::NewRecord(BodyRecord::Kind kind) {
    auto r = std::make_unique<BodyRecord>();
    r->kind = kind;
    r->index = m_records.size();
    BodyRecord* raw = r.get();
    m_records.push_back(std::move(r));
    return raw;
}

void PhysicsScene::DestroyRecord(BodyRecord* r) {
    RemoveFromWorld(r);
    const std::size_t i = r->index;
    if (i >= m_records.size() || m_records[i].get() != r) return;
    // Release order: the object refers to the root shape, a compound root to its children.
    r->object.reset();
    r->root.reset();
    r->children.clear();
    std::swap(m_records[i], m_records.back());
    m_records[i]->index = i;
    m_records.pop_back();
}

void PhysicsScene::AddToWorld(BodyRecord* r) {
    if (r->inWorld || r->free) return;
    m_inOrderStale = true;
    RecomputeLayers(r);
    DynamicsWorld::ForgetBounds(r->object.get());
    if (r->IsBody()) {
        auto* body = static_cast<btRigidBody*>(r->object.get());
        if (r->kind == BodyRecord::Kind::Dynamic && !r->HasCollider()) {
            r->free = true;
            r->freeIndex = m_freeBodies.size();
            m_freeBodies.push_back(r);
        } else {
            RenewInertia(r);
            m_world->addRigidBody(body, 1, -1);
        }
        // Kinematic bodies are moved by the game and must push whatever they reach; dynamic ones
        // may rest unless told never to.
        const bool maySleep = r->kind == BodyRecord::Kind::Dynamic && r->rigidbody &&
                              r->rigidbody->m_sleepingAllowed;
        body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        body->forceActivationState(maySleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    } else {
        m_world->addCollisionObject(r->object.get(), 1, -1);
        // Static colliders rest (their bounds are refreshed when they move); a trigger riding on
        // a body moves every step, and must stay awake to notice static colliders.
        const bool riding = r->IsTrigger() && r->rigidbody;
        r->object->setActivationState(riding ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        if (!riding) m_world->updateSingleAabb(r->object.get());
    }
    r->inWorld = !r->free;
    r->refilter = false;
}

void PhysicsScene::RemoveFromWorld(BodyRecord* r) {
    m_inOrderStale = true;
    if (r->free) {
        m_freeBodies[r->freeIndex] = m_freeBodies.back();
        m_freeBodies[r->freeIndex]->freeIndex = r->freeIndex;
        m_freeBodies.pop_back();
        r->free = false;
        return;
    }
    if (!r->inWorld) return;
    if (r->IsBody())
        m_world->removeRigidBody(static_cast<btRigidBody*>(r->object.get()));
    else
        m_world->removeCollisionObject(r->object.get());
    r->inWorld = false;
}

void PhysicsScene::RecomputeLayers(BodyRecord* r) {
    r->layerBits = 0;
    for (Collider* c : r->colliders)
        if (c) r->layerBits |= Layers::Bit(c->m_cachedLayer);
}

void PhysicsScene::BuildOwnRecordShape(Collider* c) {
    BodyRecord* r = c->m_record;
    RemoveFromWorld(r);
    const Transform& t = c->transform();
    const ColliderShape shape = c->Shape();
    c->m_cachedScale = t.LossyScale();
    c->m_cachedPosition = t.TransformPoint(shape.center);
    c->m_cachedRotation = t.Rotation();
    r->object->setCollisionShape(nullptr);
    r->root = BuildShape(shape, c->m_cachedScale);
    r->object->setCollisionShape(r->root.get());
    r->object->setWorldTransform(ToBt(c->m_cachedPosition, c->m_cachedRotation));
    r->object->setInterpolationWorldTransform(r->object->getWorldTransform());
    c->m_shapeDirty = false;
    AddToWorld(r);
}

void PhysicsScene::RebuildBody(Rigidbody* rb) {
    BodyRecord* r = rb->m_record;
    auto* body = static_cast<btRigidBody*>(r->object.get());
    RemoveFromWorld(r);

    std::vector<ShapeKey> keys;
    std::vector<btTransform> placements;
    // The colliders' cached poses relative to the body are fresh: the sync checked them.
    const std::vector<Collider*> previous = std::move(r->colliders);
    r->colliders.clear();
    for (Collider* c : rb->m_colliders) {
        if (c->m_boundAsTrigger) continue;
        c->m_childIndex = int(r->colliders.size());
        c->m_shapeDirty = false;
        r->colliders.push_back(c);
        keys.push_back({c->Shape(), c->m_cachedScale});
        placements.push_back(ToBt(c->m_cachedPosition, c->m_cachedRotation));
    }
    const std::size_t n = keys.size();
    const bool compound = !(
        n == 1 && IsIdentity(r->colliders[0]->m_cachedPosition, r->colliders[0]->m_cachedRotation));
    // When only the colliders' placements on the body changed (a part turning on the rocket),
    // the compound keeps its child shapes and takes the new placements: the shape a fresh build
    // would make, bounds included. A compound of more than 8 children keeps a tree of their
    // bounds, which is built afresh.
    bool keep = compound && r->compound && r->root && n <= 8 && previous == r->colliders &&
                r->childKeys.size() == n;
    for (std::size_t i = 0; keep && i < n; ++i) keep = SameShape(keys[i], r->childKeys[i]);

    body->setCollisionShape(nullptr);
    if (keep) {
        auto* shape = static_cast<btCompoundShape*>(r->root.get());
        for (std::size_t i = 0; i < n; ++i)
            shape->updateChildTransform(int(i), placements[i], i + 1 == n);
    } else {
        std::vector<std::unique_ptr<btCollisionShape>> children;
        for (const ShapeKey& key : keys) children.push_back(BuildShape(key.shape, key.scale));
        r->root.reset();
        r->children.clear();
        r->compound = compound;
        if (!compound) {
            r->root = std::move(children[0]);
        } else {
            auto compoundShape = std::make_unique<btCompoundShape>(n > 8, int(n));
            for (std::size_t i = 0; i < n; ++i)
                compoundShape->addChildShape(placements[i], children[i].get());
            r->root = std::move(compoundShape);
            r->children = std::move(children);
        }
    }
    r->childKeys = compound ? std::move(keys) : std::vector<ShapeKey>();
    body->setCollisionShape(r->root.get());

    r->kind = rb->m_isKinematic ? BodyRecord::Kind::Kinematic : BodyRecord::Kind::Dynamic;
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb->m_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    ApplyMass(rb);
    rb->m_bodyDirty = false;
    AddToWorld(r);
}

void PhysicsScene::ApplyMass(Rigidbody* rb) {
    BodyRecord* r = rb->m_record;
    auto* body = static_cast<btRigidBody*>(r->object.get());
    const unsigned k = rb->m_constraints;
    body->setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1,
                                    k & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1,
                                     k & kFreezeRotationZ ? 0 : 1));
    btVector3 inertia(0, 0, 0);
    const auto* compound = r->compound ? static_cast<btCompoundShape*>(r->root.get()) : nullptr;
    if (compound && compound->getNumChildShapes() == 0)
        inertia = btVector3(1, 1, 1) * (0.4f * rb->m_mass);  // no collider: a unit ball's
    else
        r->root->calculateLocalInertia(rb->m_mass, inertia);
    rb->m_inertia = ToGlm(inertia);
    if (rb->m_isKinematic) {
        // Bullet marks a massless body static; a kinematic one must stay in the moving set.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body->setMassProps(rb->m_mass, inertia);
    }
    body->updateInertiaTensor();
    r->inertiaStale = false;
    rb->m_massDirty = false;
}

}  // namespace vx::detail
