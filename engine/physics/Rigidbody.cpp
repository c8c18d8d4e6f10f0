/*
 * Holds a body's settings, velocities and queued motion on the game side, while the Bullet object
 * is reached through m_record. Property setters check their input and raise flags instead of
 * touching Bullet; forces and torques are summed into one vector per mode. Kinematic bodies ignore
 * velocities and forces, but move targets are recorded for them too. Enabling registers the body
 * with the current world, and disabling or destruction unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/platform/Log.h"

#include <btBulletDynamicsCommon.h>

namespace vx {

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Non-finite input would poison the whole simulation; it is dropped with a message instead.
bool CheckFinite(const glm::vec3& v, const char* what) {
    if (Finite(v)) return true;
    Log::Warning(std::string("Rigidbody ") + what + " must be finite; it was ignored.");
    return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (m_scene) m_scene->Unregister(this);
}

void Rigidbody::SetMass(float mass) {
    // The smallest mass the solver handles without blowing up, as game engines usually clamp.
    constexpr float kMinMass = 1e-7f;
    // Tiny positive masses are raised to the minimum, anything else invalid becomes 1: 1e-9 gives
    // 1e-7, while 0, -5 and NaN give 1.
    if (!std::isfinite(mass) || mass < kMinMass) {
        Log::Warning(
            "Rigidbody mass " + std::to_string(mass) + " is not a positive number; using " +
            (std::isfinite(mass) && mass > 0 ? std::string("1e-7") : std::string("1")) + ".");
        mass = std::isfinite(mass) && mass > 0 ? kMinMass : 1.0f;
    }
    m_mass = mass;
    m_massDirty = true;
    m_steady = false;
}

void Rigidbody::SetDrag(float drag) {
    // NaN < 0 is false, so the comparison alone would let NaN through.
    if (!std::isfinite(drag) || drag < 0) {
        Log::Warning("Rigidbody drag must be 0 or more; using 0.");
        drag = 0;
    }
    m_drag = drag;
    m_steady = false;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Warning("Rigidbody angular drag must be 0 or more; using 0.");
        drag = 0;
    }
    m_angularDrag = drag;
    m_steady = false;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must do nothing, or a moving body would lose its velocity.
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    // Either way the body starts its new life at rest.
    m_velocity = glm::vec3(0);
    m_angularVelocity = glm::vec3(0);
    ClearAccumulators();
    m_steady = false;
    m_bodyDirty = true;
}

void Rigidbody::SetConstraints(unsigned constraints) {
    // Bits outside kFreezeAll are dropped, so the stored mask holds known flags only.
    m_constraints = constraints & kFreezeAll;
    m_massDirty = true;
    m_steady = false;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond) || radiansPerSecond < 0) {
        Log::Warning(
            "Rigidbody max angular velocity must be 0 or more; the previous value is kept.");
        return;
    }
    m_maxAngularVelocity = radiansPerSecond;
    m_steady = false;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // The finite check runs first, so bad input is reported even on a kinematic body, where a
    // valid value is ignored silently.
    if (CheckFinite(v, "velocity") && !m_isKinematic) m_velocity = v;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (CheckFinite(w, "angular velocity") && !m_isKinematic) m_angularVelocity = w;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Kinematic is tested first here, so such a body drops any force without a message, unlike in
    // SetVelocity.
    if (m_isKinematic || !CheckFinite(force, "force")) return;
    // Lets HasPendingMotion skip comparing the eight sums when nothing has been queued.
    m_accumulated = true;
    // Separate sums per mode mean that neither mass nor time step is needed here. Two Force calls
    // of 3 and 4 along x leave 7 in m_force.x.
    switch (mode) {
        case ForceMode::Force:
            m_force += force;
            break;
        case ForceMode::Acceleration:
            m_acceleration += force;
            break;
        case ForceMode::Impulse:
            m_impulse += force;
            break;
        case ForceMode::VelocityChange:
            m_velocityChange += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // Turns the local vector into world axes with the rotation at the time of the call; turning
    // the object afterwards does not redirect what was queued.
    AddForce(transform().Rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_isKinematic || !CheckFinite(torque, "torque")) return;
    m_accumulated = true;
    switch (mode) {
        case ForceMode::Force:
            m_torque += torque;
            break;
        case ForceMode::Acceleration:
            m_angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            m_angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            m_angularVelocityChange += torque;
            break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform().Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
    // Both vectors are checked before anything is queued, so a bad position cannot leave a force
    // without its torque.
    if (m_isKinematic || !CheckFinite(force, "force") || !CheckFinite(position, "force position"))
        return;
    // For example, a force of (0, 10, 0) applied 2 units along +x from the origin adds that force
    // plus a torque of (0, 0, 20).
    AddForce(force, mode);
    // Torque about the centre of mass, which is the object's origin.
    AddTorque(glm::cross(position - transform().Position(), force), mode);
}

// Only records the target and leaves the Transform alone; a second call before it is used replaces
// the first.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!CheckFinite(position, "move position")) return;
    m_movePosition = position;
    m_hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    const glm::quat q = glm::normalize(rotation);
    // Tests the normalised value: an infinite x makes the length infinite, so x becomes infinity
    // times 0, which is NaN, and the rotation is refused.
    if (!std::isfinite(q.w) || !CheckFinite(glm::vec3(q.x, q.y, q.z), "move rotation")) return;
    m_moveRotation = q;
    m_hasRotateTarget = true;
}

// Clears queued forces and torques only; velocities and move targets stay.
void Rigidbody::ClearAddedMotion() {
    m_force = m_acceleration = m_impulse = m_velocityChange = glm::vec3(0);
    m_torque = m_angularAcceleration = m_angularImpulse = m_angularVelocityChange = glm::vec3(0);
    m_accumulated = false;
}

void Rigidbody::OnEnable() {
    // With no current world the body stays unregistered until a PhysicsWorld is created and adopts
    // it.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().Register(this);
}

void Rigidbody::OnDisable() {
    if (m_scene) m_scene->Unregister(this);
}

}  // namespace vx

namespace vx {

// The flag only says that something was added, so the sums are compared too: +5 and then -5 in the
// same mode cancel and count as no motion, while in different modes they still count.
bool Rigidbody::HasPendingMotion() const {
    const glm::vec3 zero(0);
    if (m_velocity != zero || m_angularVelocity != zero) return true;
    return m_accumulated &&
           (m_force != zero || m_acceleration != zero || m_impulse != zero ||
            m_velocityChange != zero || m_torque != zero || m_angularAcceleration != zero ||
            m_angularImpulse != zero || m_angularVelocityChange != zero);
}

bool Rigidbody::IsSleeping() const {
    // A body with no Bullet object, or one neither in the world nor marked free, reports as not
    // sleeping.
    if (!m_record || !m_record->object || !(m_record->inWorld || m_record->free)) return false;
    // Bullet's isActive is also false for objects whose simulation is disabled, so those count as
    // sleeping too.
    return !m_record->object->isActive();
}

void Rigidbody::WakeUp() {
    // Passing true forces activation even for static and kinematic objects, which Bullet would
    // otherwise skip.
    if (m_record && m_record->object) m_record->object->activate(true);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    // An unchanged value returns early, sparing the body a needless removal and re-adding.
    if (m_sleepingAllowed == allowed) return;
    m_sleepingAllowed = allowed;
    m_bodyDirty = true;  // re-added to the simulation with the new rule
}

}  // namespace vx
