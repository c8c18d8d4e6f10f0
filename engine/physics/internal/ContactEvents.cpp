// Turning Bullet's contact manifolds into collision-begin and trigger-enter callbacks.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace vx::detail {

namespace {

// Solid pairs count as touching a little before the surfaces meet: the solver stops a body on a
// contact that is still slightly open, and it may then rest at a tiny positive separation.
constexpr float kContactOffset = 0.01f;

void CallEach(GameObject& go, const std::function<void(Component&)>& call) {
    // Copied: a callback may add components. Nothing is freed before the end of the frame.
    std::vector<Component*> comps;
    comps.reserve(go.Components().size());
    for (const auto& c : go.Components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!go.ActiveInHierarchy()) return;  // a callback turned the object off
        if (c->Life().awoken && !c->Life().destroyed) call(*c);
    }
}

}  // namespace

void PhysicsScene::CollectContacts() {
    // The velocities the bodies met with, before the solver changed them.
    auto velocityOf = [](const BodyRecord& r) {
        return r.rigidbody ? r.rigidbody->m_preStepVelocity : glm::vec3(0);
    };
    m_events.clear();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;  // pairs whose bounds overlap but whose shapes do not
        const BodyRecord* ra = BodyRecord::Of(m->getBody0());
        const BodyRecord* rb = BodyRecord::Of(m->getBody1());
        if (!ra || !rb) continue;
        // A manifold holds the points of one pair of compound children.
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* ca = ra->ColliderAt(first.m_index0);
        Collider* cb = rb->ColliderAt(first.m_index1);
        if (!ca || !cb) continue;
        // Bodies are filtered by the union of their colliders' layers; each pair is checked here.
        if (!(Layers::CollisionMask(ca->m_cachedLayer) & Layers::Bit(cb->m_cachedLayer))) continue;

        const bool trigger = ra->IsTrigger() || rb->IsTrigger();
        float closest = std::numeric_limits<float>::infinity();
        for (int j = 0; j < count; ++j)
            closest = std::min(closest, m->getContactPoint(j).getDistance());
        // Beginning needs a real touch; a pair already touching lasts while Bullet keeps points.
        const bool tracked = m_tracker.IsTracked(ca, cb);
        if (!tracked && closest > (trigger ? 0.0f : kContactOffset)) continue;
        if (!m_tracker.Touch(ca, cb, m_step)) continue;

        PendingContact e;
        e.trigger = trigger;
        e.a = ca;
        e.b = cb;
        e.bodyA = ra->rigidbody;
        e.bodyB = rb->rigidbody;
        if (!trigger) {
            e.points.reserve(std::size_t(count));
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ContactPoint cp;
                cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = ToGlm(pt.m_normalWorldOnB);  // Bullet's normal points from B to A
                cp.separation = pt.getDistance();
                cp.thisCollider = ca;
                cp.otherCollider = cb;
                e.points.push_back(cp);
                e.impulse += cp.normal * pt.getAppliedImpulse();
            }
            e.relativeVelocity = velocityOf(*rb) - velocityOf(*ra);
        }
        m_events.push_back(std::move(e));
    }
    m_tracker.EndStep(m_step);
}

void PhysicsScene::DispatchEvents() {
    // Taken out first: callbacks may sync or query the scene.
    std::vector<PendingContact> events;
    events.swap(m_events);
    for (const PendingContact& e : events) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

void PhysicsScene::Deliver(const PendingContact& e, bool sideA) {
    Collider* self = sideA ? e.a.Get() : e.b.Get();
    Collider* other = sideA ? e.b.Get() : e.a.Get();
    if (!self || !other) return;
    Rigidbody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
    Rigidbody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();

    GameObject* receivers[2] = {&self->gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != receivers[0]) receivers[1] = &selfBody->gameObject();

    if (e.trigger) {
        for (GameObject* go : receivers)
            if (go && go->ActiveInHierarchy())
                CallEach(*go, [other](Component& c) { c.OnTriggerEnter(*other); });
        return;
    }

    Collision col;
    col.collider = other;
    col.gameObject = &other->gameObject();
    col.rigidbody = otherBody;
    col.thisCollider = self;
    col.contacts = e.points;
    col.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    col.impulse = sideA ? e.impulse : -e.impulse;
    if (!sideA)
        for (ContactPoint& cp : col.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    for (GameObject* go : receivers)
        if (go && go->ActiveInHierarchy())
            CallEach(*go, [&col](Component& c) { c.OnCollisionEnter(col); });
}

}  // namespace vx::detail
