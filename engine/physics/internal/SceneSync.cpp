// Keeping Bullet and the scene in step: Transforms and component changes in before a step,
// velocities integrated by the drag rule, dynamic bodies out after it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/FreeMotion.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace vx::detail {

namespace {
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

glm::vec3 FreeAxes(unsigned constraints, unsigned fx, unsigned fy, unsigned fz) {
    return glm::vec3(constraints & fx ? 0.f : 1.f, constraints & fy ? 0.f : 1.f,
                     constraints & fz ? 0.f : 1.f);
}
}  // namespace

bool PhysicsScene::MarkNestedBodies() {
    m_inOrderStale = true;
    for (Rigidbody* rb : m_rigidbodies) rb->m_record->nested = false;
    bool any = false;
    for (Rigidbody* rb : m_rigidbodies)
        for (const Transform* p = rb->transform().Parent(); p; p = p->Parent())
            if (Rigidbody* above = p->gameObject().GetComponent<Rigidbody>()) {
                any = true;
                rb->m_record->nested = true;
                if (above->m_scene == this && above->m_record) above->m_record->nested = true;
            }
    return any;
}

[[gnu::flatten]] void PhysicsScene::SyncFromScene(bool forStep) {
    bool refilterAll = false;
    if (m_matrixVersion != Layers::MatrixVersion()) {
        m_matrixVersion = Layers::MatrixVersion();
        refilterAll = true;
    }
    // When no Transform changed since the last look (the bodies' own write-back aside), the
    // ancestry, the colliders' placement on their bodies and the poses are as they were: only
    // flagged changes and triggers riding on bodies need work.
    bool moved = Transform::ChangeCount() != m_seenTransformChanges || m_nestedBodies;
    for (Collider* c : m_colliders) {
        // Re-parenting can hand a collider to another body (or free it from one).
        if (moved) {
            const std::uint64_t key = AncestryKey(c->transform());
            if (key != c->m_ancestry) {
                c->m_ancestry = key;
                m_bindingsDirty = true;
            }
        }
        const int layer = c->gameObject().Layer();
        if (layer != c->m_cachedLayer) {
            c->m_cachedLayer = layer;
            if (c->m_record) c->m_record->refilter = true;
        }
    }
    if (m_bindingsDirty) {
        Rebind();
        m_nestedBodies = MarkNestedBodies();
        m_seenStructure = GameObject::StructureCount();
        moved = true;
    } else if (GameObject::StructureCount() != m_seenStructure) {
        // A body without colliders put below another body (or over one) changes no binding.
        m_nestedBodies = MarkNestedBodies();
        m_seenStructure = GameObject::StructureCount();
    }

    for (Rigidbody* rb : m_rigidbodies) {
        BodyRecord* r = rb->m_record;
        bool shapeDirty = false;
        for (const Collider* c : rb->m_colliders) shapeDirty = shapeDirty || c->m_shapeDirty;
        if ((moved || shapeDirty || rb->m_bodyDirty) && CheckBodyColliders(rb))
            rb->m_bodyDirty = true;
        const bool rebuilt = rb->m_bodyDirty;
        if (rb->m_bodyDirty) {
            RebuildBody(rb);
        } else {
            if (rb->m_massDirty) ApplyMass(rb);
            if (refilterAll || r->refilter) {
                RemoveFromWorld(r);
                AddToWorld(r);
            }
        }
        // A body placed by nothing since its last sync needs no look (SyncBodyPose would find
        // its Transform unmoved).
        const bool targeted = rb->m_hasMoveTarget || rb->m_hasRotateTarget;
        if (rebuilt || targeted || (moved && rb->transform().MovedSince(rb->m_syncedAt)))
            SyncBodyPose(rb, forStep);
    }

    for (Collider* c : m_colliders) {
        BodyRecord* r = c->m_record;
        if (!r || r->IsBody()) continue;
        const bool follow = moved || r->rigidbody;  // a trigger riding on a body moves with it
        if (c->m_shapeDirty || (follow && c->transform().LossyScale() != c->m_cachedScale)) {
            BuildOwnRecordShape(c);
            continue;
        }
        if (refilterAll || r->refilter) {
            RemoveFromWorld(r);
            AddToWorld(r);
        }
        if (follow) SyncOwnRecordPose(c);
    }
    m_seenTransformChanges = Transform::ChangeCount();
}

bool PhysicsScene::RefreshChildPose(Collider* c, Rigidbody* rb) {
    // Built from local values only, so an unchanged hierarchy gives bit-identical results
    // however the body itself moves or turns.
    const Transform* bodyTransform = &rb->transform();
    glm::vec3 p = c->Shape().center;
    glm::quat q(1, 0, 0, 0);
    for (const Transform* t = &c->transform(); t && t != bodyTransform; t = t->Parent()) {
        p = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * p);
        q = t->LocalRotation() * q;
    }
    p *= bodyTransform->LossyScale();
    const glm::vec3 s = c->transform().LossyScale();
    const bool changed =
        p != c->m_cachedPosition || q != c->m_cachedRotation || s != c->m_cachedScale;
    c->m_cachedPosition = p;
    c->m_cachedRotation = q;
    c->m_cachedScale = s;
    return changed;
}

bool PhysicsScene::CheckBodyColliders(Rigidbody* rb) {
    bool changed = false;
    for (Collider* c : rb->m_colliders) {
        if (c->m_boundAsTrigger) continue;
        if (RefreshChildPose(c, rb) || c->m_shapeDirty) changed = true;
    }
    return changed;
}

void PhysicsScene::SyncBodyPose(Rigidbody* rb, bool forStep) {
    auto* body = static_cast<btRigidBody*>(rb->m_record->object.get());
    const Transform& t = rb->transform();
    bool place = false;
    // A Transform nobody moved since its pose was read has that pose still.
    if (t.MovedSince(rb->m_syncedAt)) {
        const glm::vec3 p = t.Position();
        const glm::quat q = t.Rotation();
        if (p != rb->m_syncedPosition || q != rb->m_syncedRotation) {
            // Game code moved the object: the body follows.
            rb->m_syncedPosition = p;
            rb->m_syncedRotation = q;
            place = true;
        }
        rb->m_syncedAt = Transform::ChangeCount();
    }
    glm::vec3 targetPosition = rb->m_syncedPosition;
    glm::quat targetRotation = rb->m_syncedRotation;
    if (forStep) {
        if (rb->m_hasMoveTarget) targetPosition = rb->m_movePosition;
        if (rb->m_hasRotateTarget) targetRotation = rb->m_moveRotation;
        place = place || rb->m_hasMoveTarget || rb->m_hasRotateTarget;
    }
    if (!place) return;
    rb->m_record->carriedStep = ~std::uint64_t(0);  // a carried spin goes on from the placement
    body->activate(true);  // moved by the game: awake, whether it slept or not
    RenewInertia(rb->m_record);  // from the pose the body was integrated to, as Bullet's is
    const btTransform placed = ToBt(targetPosition, targetRotation);
    body->setWorldTransform(placed);
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives from
    // the two the velocity with which it sweeps (and pushes) during the step. A dynamic body is
    // simply placed.
    if (!rb->m_isKinematic) body->setInterpolationWorldTransform(placed);
    if (rb->m_record->inWorld) m_world->RefreshBounds(body);
}

void PhysicsScene::SyncOwnRecordPose(Collider* c) {
    const Transform& t = c->transform();
    const glm::vec3 p = t.TransformPoint(c->Shape().center);
    const glm::quat q = t.Rotation();
    if (p == c->m_cachedPosition && q == c->m_cachedRotation) return;
    c->m_cachedPosition = p;
    c->m_cachedRotation = q;
    btCollisionObject* obj = c->m_record->object.get();
    obj->setWorldTransform(ToBt(p, q));
    obj->setInterpolationWorldTransform(obj->getWorldTransform());
    if (c->m_record->inWorld) m_world->RefreshBounds(obj);
}

// What was added since the last step, into the velocities (kept apart: most steps add nothing).
void PhysicsScene::AddMotion(Rigidbody* rb, float dt, glm::vec3& v, glm::vec3& w) const {
    auto* body = static_cast<btRigidBody*>(rb->m_record->object.get());
    // Forces, then (by the caller) the drag rule: v *= 1 / (1 + drag * dt).
    const float invMass = 1.0f / rb->m_mass;
    glm::vec3 accel = rb->m_force * invMass + rb->m_acceleration;
    if (rb->m_useGravity) accel += m_gravity;
    v += accel * dt + rb->m_impulse * invMass + rb->m_velocityChange;
    // Torques act through the inertia tensor, expressed in the body's current frame.
    const glm::vec3 angularFromTorque = rb->m_torque * dt + rb->m_angularImpulse;
    if (angularFromTorque != glm::vec3(0)) {
        const glm::mat3 r = glm::mat3_cast(ToGlm(body->getWorldTransform().getRotation()));
        glm::vec3 invInertia(0);
        for (int i = 0; i < 3; ++i)
            invInertia[i] = rb->m_inertia[i] > 0 ? 1.0f / rb->m_inertia[i] : 0.0f;
        w += r * (invInertia * (glm::transpose(r) * angularFromTorque));
    }
    w += rb->m_angularAcceleration * dt + rb->m_angularVelocityChange;
}

void PhysicsScene::IntegrateVelocities(Rigidbody* rb, float dt) {
    auto* body = static_cast<btRigidBody*>(rb->m_record->object.get());
    if (rb->m_isKinematic) {
        rb->ClearAccumulators();
        return;
    }
    if (!body->isActive()) {
        // Asleep: nothing to integrate until something acts on it (gravity does not count, the
        // body rests on whatever holds it up).
        if (!rb->HasPendingMotion()) {
            rb->ClearAccumulators();
            return;
        }
        body->activate(true);
    }
    // A body nothing acts on whose velocities the rule below left as they were (a planet that
    // only spins, a body at its terminal state on frozen axes) keeps them, to the bit.
    if (rb->m_steady && !rb->m_accumulated && dt == rb->m_steadyStep &&
        SameBits(rb->m_velocity, rb->m_steadyVelocity) &&
        SameBits(rb->m_angularVelocity, rb->m_steadyAngularVelocity) &&
        (!rb->m_useGravity || SameBits(m_gravity, rb->m_steadyGravity))) {
        body->setLinearVelocity(ToBt(rb->m_velocity));
        body->setAngularVelocity(ToBt(rb->m_angularVelocity));
        rb->m_preStepVelocity = rb->m_velocity;
        return;
    }
    const unsigned k = rb->m_constraints;
    glm::vec3 v = rb->m_velocity;
    glm::vec3 w = rb->m_angularVelocity;
    if (rb->m_accumulated) {
        AddMotion(rb, dt, v, w);
    } else {
        // The same sums with nothing added: every added term is +0 (which still turns a -0 into
        // +0), and only gravity remains of the forces.
        const glm::vec3 zero(0);
        glm::vec3 accel = zero;
        if (rb->m_useGravity) accel += m_gravity;
        v += accel * dt + zero + zero;
        w += zero;
    }
    v *= 1.0f / (1.0f + rb->m_drag * dt);
    if (k & kFreezePosition)
        v *= FreeAxes(k, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
    w *= 1.0f / (1.0f + rb->m_angularDrag * dt);
    if (k & kFreezeRotation)
        w *= FreeAxes(k, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
    const float speed = glm::length(w);
    if (speed > rb->m_maxAngularVelocity) w *= rb->m_maxAngularVelocity / speed;

    body->setLinearVelocity(ToBt(v));
    body->setAngularVelocity(ToBt(w));
    rb->m_preStepVelocity = v;
    rb->m_steady =
        !rb->m_accumulated && SameBits(v, rb->m_velocity) && SameBits(w, rb->m_angularVelocity);
    rb->ClearAccumulators();
    if (rb->m_steady) {
        rb->m_steadyStep = dt;
        rb->m_steadyGravity = m_gravity;
        rb->m_steadyVelocity = v;
        rb->m_steadyAngularVelocity = w;
    }
}

void PhysicsScene::RenewInertia(BodyRecord* r) {
    if (!r->inertiaStale) return;
    static_cast<btRigidBody*>(r->object.get())->updateInertiaTensor();
    r->inertiaStale = false;
}

// What one step of Bullet's world does to a dynamic body that touches nothing, in its order and
// with its own functions (the integration in the same operations, FreeMotion.h), so the body
// moves and falls asleep exactly as it would in the world:
// its island (the body alone) sleeps once the body asked to; an awake body gets the solver's
// write-back (no contact changes it, and we give Bullet no forces or torques: only zeros are
// added, which turn a -0 into 0); it is integrated; then its wish to sleep is updated. Bullet's
// own damping is off (a factor of exactly 1) and its gravity is zero, so both are left out.
void PhysicsScene::StepFreeBody(BodyRecord* r, float dt) {
    auto* body = static_cast<btRigidBody*>(r->object.get());
    const int state = body->getActivationState();
    if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION)
        body->setActivationState(ISLAND_SLEEPING);
    if (body->isActive()) {
        const btVector3 zero(0, 0, 0);
        body->setLinearVelocity((body->getLinearVelocity() + zero) + zero);
        body->setAngularVelocity((body->getAngularVelocity() + zero) + zero);
        btTransform predicted;
        if (r->rigidbody->m_decorativeTurn && Rigidbody::s_skipDecorativeTurns) {
            predicted = body->getWorldTransform();  // where nothing is drawn it keeps its turn
            predicted.setOrigin(predicted.getOrigin() + body->getLinearVelocity() * dt);
        } else if (r->rigidbody->m_carriedSpin) {
            // Unplaced since its last step (never stepped reads ~0, which must not wrap to step 0).
            const bool goesOn = r->carriedStep != ~std::uint64_t(0) && r->carriedStep + 1 == m_step;
            r->carriedFresh = TurnCarried(*r, goesOn, body->getWorldTransform(),
                                          body->getLinearVelocity(), body->getAngularVelocity(),
                                          dt, predicted);
            r->carriedStep = r->carriedFresh ? m_step : ~std::uint64_t(0);
        } else {
            IntegrateFree(*r, body->getWorldTransform(), body->getLinearVelocity(),
                          body->getAngularVelocity(), dt, predicted);
        }
        // proceedToTransform, but for the world inertia tensor (see BodyRecord::inertiaStale).
        body->setInterpolationWorldTransform(predicted);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
        body->setWorldTransform(predicted);
        r->inertiaStale = true;
    }
    const btScalar linearLimit = body->getLinearSleepingThreshold();
    const btScalar angularLimit = body->getAngularSleepingThreshold();
    const bool tooFastToSleep =
        !(body->getLinearVelocity().length2() < linearLimit * linearLimit &&
          body->getAngularVelocity().length2() < angularLimit * angularLimit);
    if (body->getActivationState() == ACTIVE_TAG && tooFastToSleep) {
        // What the two steps below come to for an awake body moving too fast to doze: its
        // clock to sleep starts again and it stays awake (Bullet's state is set to 0 and back).
        body->setDeactivationTime(0);
    } else {
        body->updateDeactivation(dt);
        if (body->wantsSleeping()) {
            if (body->getActivationState() == ACTIVE_TAG)
                body->setActivationState(WANTS_DEACTIVATION);
            if (body->getActivationState() == ISLAND_SLEEPING) {
                body->setAngularVelocity(btVector3(0, 0, 0));
                body->setLinearVelocity(btVector3(0, 0, 0));
            }
        } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
            body->setActivationState(ACTIVE_TAG);
        }
    }
    body->clearForces();
}

void PhysicsScene::WriteBack(Rigidbody* rb) {
    auto* body = static_cast<btRigidBody*>(rb->m_record->object.get());
    Transform& t = rb->transform();
    rb->m_velocity = ToGlm(body->getLinearVelocity());
    rb->m_angularVelocity = ToGlm(body->getAngularVelocity());
    if (!body->isActive()) rb->m_velocity = rb->m_angularVelocity = glm::vec3(0);  // at rest
    if (rb->m_isKinematic) {
        rb->m_preStepVelocity = rb->m_velocity;
        if (rb->m_hasMoveTarget || rb->m_hasRotateTarget) {
            if (rb->m_hasMoveTarget) t.SetPosition(rb->m_movePosition);
            if (rb->m_hasRotateTarget) t.SetRotation(rb->m_moveRotation);
            rb->m_syncedPosition = t.Position();
            rb->m_syncedRotation = t.Rotation();
            rb->m_syncedAt = Transform::ChangeCount();
        }
    } else {
        const btTransform& tr = body->getWorldTransform();
        const glm::vec3 p = ToGlm(tr.getOrigin());
        BodyRecord& r = *rb->m_record;
        const glm::quat q =
            r.carriedFresh ? ToGlm(r.carried) : UnitBasisRotation(r, tr.getBasis());
        r.carriedFresh = false;
        if (p != rb->m_syncedPosition || q != rb->m_syncedRotation) {
            // A body that only turns (a spinning planet) leaves its position as it is, and one
            // that only moves leaves its rotation: under unmoved parents the same world value
            // gives the same local one, and reads back as it did.
            const bool unmoved = rb->m_hasWrittenPosition && !t.MovedSince(rb->m_writtenAt);
            const bool samePosition =
                unmoved && std::memcmp(&p, &rb->m_writtenPosition, sizeof p) == 0;
            const bool sameRotation =
                unmoved && std::memcmp(&q, &rb->m_writtenRotation, sizeof q) == 0;
            if (!sameRotation) t.SetRotation(q);
            if (!samePosition) t.SetPosition(p);
            if (!samePosition) rb->m_syncedPosition = t.Position();
            if (!sameRotation) rb->m_syncedRotation = t.Rotation();
            rb->m_writtenPosition = p;
            rb->m_writtenRotation = q;
            rb->m_hasWrittenPosition = true;
            rb->m_writtenAt = rb->m_syncedAt = Transform::ChangeCount();
        }
    }
    rb->m_hasMoveTarget = false;
    rb->m_hasRotateTarget = false;
}

// Each free body's velocities, step and write-back, with the three made one piece of code.
[[gnu::flatten]] void PhysicsScene::StepFreeBodies(float dt) {
    for (BodyRecord* r : m_freeBodies) {
        if (r->nested) {
            StepFreeBody(r, dt);  // its velocities came first, its write-back comes in order
            continue;
        }
        IntegrateVelocities(r->rigidbody, dt);
        StepFreeBody(r, dt);
        WriteBack(r->rigidbody);
    }
}

const std::vector<Rigidbody*>& PhysicsScene::InOrder(bool anyFree) {
    if (!anyFree) return m_rigidbodies;
    if (m_inOrderStale) {
        m_inOrder.clear();
        for (Rigidbody* rb : m_rigidbodies)
            if (!rb->m_record->free || rb->m_record->nested) m_inOrder.push_back(rb);
        m_inOrderStale = false;
    }
    return m_inOrder;
}

[[gnu::flatten]] void PhysicsScene::IntegrateInOrder(const std::vector<Rigidbody*>& order,
                                                     float dt) {
    for (Rigidbody* rb : order) IntegrateVelocities(rb, dt);
}

[[gnu::flatten]] void PhysicsScene::WriteBackInOrder(const std::vector<Rigidbody*>& order) {
    for (Rigidbody* rb : order) WriteBack(rb);
}

void PhysicsScene::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncFromScene(true);
    // A free body meets nothing in the world's step: unless it hangs below another body or one
    // hangs below it (their write-backs keep the list's order), it is integrated and written back
    // on its own, in one go.
    const bool stepsAnything = !btFuzzyZero(dt);  // Bullet takes no step for a time this small
    const bool anyFree = stepsAnything && !m_freeBodies.empty();
    const std::vector<Rigidbody*>& inOrder = InOrder(anyFree);
    IntegrateInOrder(inOrder, dt);
    m_world->stepSimulation(dt, 0, dt);
    if (stepsAnything) StepFreeBodies(dt);
    ++m_step;
    WriteBackInOrder(inOrder);
    // The write-back is the simulation's own; the next sync need not look at it again.
    if (!m_nestedBodies) m_seenTransformChanges = Transform::ChangeCount();
    CollectContacts();
}

}  // namespace vx::detail
