#include "engine/physics/internal/DynamicsWorld.h"

#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/FreeMotion.h"

namespace vx::detail {

namespace {

BodyRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<BodyRecord*>(object->getUserPointer());
}

// btRigidBody::predictIntegratedTransform, the same to the bit.
void Predict(btRigidBody* body, btScalar dt, btTransform& out) {
    if (BodyRecord* r = RecordOf(body))
        IntegrateFree(*r, body->getWorldTransform(), body->getLinearVelocity(),
                      body->getAngularVelocity(), dt, out);
    else
        body->predictIntegratedTransform(dt, out);
}

// The solver is about to change the body's velocities or pose.
void ForgetPrediction(const btCollisionObject* object) {
    if (BodyRecord* r = RecordOf(object)) r->predictedStep = ~std::uint64_t(0);
}

void RenewInertia(const btCollisionObject* object) {
    BodyRecord* r = RecordOf(object);
    if (!r || !r->inertiaStale) return;
    if (btRigidBody* rb = btRigidBody::upcast(const_cast<btCollisionObject*>(object)))
        rb->updateInertiaTensor();
    r->inertiaStale = false;
}

bool NothingToSolve(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                    int numManifolds, int numConstraints) {
    if (numConstraints != 0) return false;
    for (int i = 0; i < numManifolds; ++i)
        if (manifolds[i]->getNumContacts() != 0) return false;
    // Gyroscopic terms add a turn of their own in the solver's setup.
    constexpr int kGyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT |
                                BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    for (int i = 0; i < numBodies; ++i) {
        const btRigidBody* rb = btRigidBody::upcast(bodies[i]);
        if (rb && rb->getInvMass() != 0 && (rb->getFlags() & kGyroscopic)) return false;
    }
    return true;
}

// What the solver's write-back leaves on a body it converted and no constraint changed: its copy
// of the velocities plus a change of zero, plus the impulse of the forces gathered for the step;
// with split impulses, its copy of the pose. The same operations in the same order, so the same
// bits (a -0 becomes 0). A torque of zero makes a zero (of either sign) through any finite
// inertia tensor, and adding it leaves the sum as it is: the tensor is renewed only for a torque.
void WriteBackUnsolved(btRigidBody* rb, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    const btVector3 noChange(0, 0, 0);
    const btVector3 forceImpulse = rb->getTotalForce() * rb->getInvMass() * dt;
    btVector3 linear = rb->getLinearVelocity();
    btVector3 angular = rb->getAngularVelocity();
    linear += noChange;
    angular += noChange;
    rb->setLinearVelocity(linear + forceImpulse);
    if (rb->getTotalTorque().isZero()) {
        rb->setAngularVelocity(angular);
    } else {
        RenewInertia(rb);
        rb->setAngularVelocity(angular +
                               rb->getTotalTorque() * rb->getInvInertiaTensorWorld() * dt);
    }
    if (info.m_splitImpulse) {
        const btTransform pose = rb->getWorldTransform();
        rb->setWorldTransform(pose);
    }
    rb->setCompanionId(-1);
}

}  // namespace

btScalar ContactSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                   btPersistentManifold** manifolds, int numManifolds,
                                   btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                   btDispatcher* dispatcher) {
    if (!NothingToSolve(bodies, numBodies, manifolds, numManifolds, numConstraints)) {
        for (int i = 0; i < numBodies; ++i) {
            RenewInertia(bodies[i]);
            ForgetPrediction(bodies[i]);
        }
        for (int i = 0; i < numManifolds; ++i) {
            for (const btCollisionObject* object :
                 {manifolds[i]->getBody0(), manifolds[i]->getBody1()}) {
                RenewInertia(object);
                ForgetPrediction(object);
            }
        }
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer, dispatcher);
    }
    // The solver's conversion: each body it moves once (its companion id says it is taken),
    // the bodies of the islands first, then those of pairs whose bounds overlap but whose shapes
    // do not (a kinematic body among them).
    for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(-1);
    m_unsolved.clear();
    const auto convert = [this](const btCollisionObject* object) {
        btRigidBody* rb = btRigidBody::upcast(const_cast<btCollisionObject*>(object));
        // Bodies the solver treats as fixed (static ones) get no write-back.
        if (!rb || rb->getCompanionId() >= 0 || !(rb->getInvMass() != 0 || rb->isKinematicObject()))
            return;
        rb->setCompanionId(int(m_unsolved.size()));
        m_unsolved.push_back(rb);
    };
    for (int i = 0; i < numBodies; ++i) convert(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) {
        convert(manifolds[i]->getBody0());
        convert(manifolds[i]->getBody1());
    }
    for (btRigidBody* rb : m_unsolved) WriteBackUnsolved(rb, info);
    return 0;
}

// Bullet damps every moving body and predicts where it goes, for the bounds the collision pass
// sweeps. Damping of zero multiplies by powf(1, dt), which is 1: nothing changes (no body of ours
// turns on Bullet's additional damping). A sleeping body's bounds are not refreshed and the step
// that wakes it integrates its pose anew, so nothing reads the pose predicted for it.
void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    ++m_steps;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0)
            body->applyDamping(timeStep);
        if (!body->isActive()) continue;
        Predict(body, timeStep, body->getInterpolationWorldTransform());
        if (BodyRecord* r = RecordOf(body)) {
            r->predictedLinear = body->getLinearVelocity();
            r->predictedAngular = body->getAngularVelocity();
            r->predictedStep = m_steps;
        }
    }
}

// Bullet's integration of the awake bodies. Without continuous collision or restitution on
// speculative contacts, each body just proceeds to its predicted pose: proceedToTransform, but
// for the world inertia tensor. The integration is the prediction's once more, from the same pose
// (only a solved contact or joint moves a body in between, and the solver then forgets the
// prediction): a body whose velocities are still the ones it was predicted with goes to the pose
// predicted for it this step.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    bool continuous = m_applySpeculativeContactRestitution;
    for (int i = 0; i < m_nonStaticRigidBodies.size() && !continuous; ++i)
        continuous = m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0;
    if (continuous) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        BodyRecord* r = RecordOf(body);
        btTransform predicted;
        if (r && r->predictedStep == m_steps &&
            SameBits(body->getLinearVelocity(), r->predictedLinear) &&
            SameBits(body->getAngularVelocity(), r->predictedAngular))
            predicted = body->getInterpolationWorldTransform();
        else
            Predict(body, timeStep, predicted);
        if (!r) {
            body->proceedToTransform(predicted);
            continue;
        }
        body->setInterpolationWorldTransform(predicted);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
        body->getWorldTransform() = predicted;
        r->inertiaStale = true;
    }
}

void DynamicsWorld::RefreshBounds(btCollisionObject* object) {
    updateSingleAabb(object);
    BodyRecord* r = RecordOf(object);
    if (!r) return;
    r->boundsPose = object->getWorldTransform();
    r->boundsPass = m_boundsPass;
}

void DynamicsWorld::ForgetBounds(btCollisionObject* object) {
    if (BodyRecord* r = RecordOf(object)) r->boundsPass = ~std::uint64_t(0);
}

// Bullet's refresh of the bounds of every awake object. Setting the same bounds again moves the
// object's broadphase proxy to the front of the list of proxies refreshed since the last pass
// and changes nothing else; an object that never sleeps is refreshed at every pass, so where it
// stood in that list never decides anything. Such an object the scene placed since the last
// pass, and which is still there, keeps the bounds set then. Kinematic bodies and static objects
// are bounded by their pose alone.
void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!(m_forceUpdateAllAabbs || object->isActive())) continue;
        if (object->getActivationState() == DISABLE_DEACTIVATION &&
            object->isStaticOrKinematicObject()) {
            const BodyRecord* r = RecordOf(object);
            const btTransform& pose = object->getWorldTransform();
            if (r && r->boundsPass == m_boundsPass &&
                SameBits(r->boundsPose.getOrigin(), pose.getOrigin()) &&
                SameBits(r->boundsPose.getBasis(), pose.getBasis()))
                continue;
        }
        updateSingleAabb(object);
    }
    ++m_boundsPass;
}

// The predictive contact pass integrates every body once more to find fast movers that may tunnel;
// it does anything only for bodies with a motion threshold for continuous collision, which no
// body of ours sets unless asked, so it runs only when one does.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() > 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    releasePredictiveContacts();
}

}  // namespace vx::detail
