#pragma once
// A simulated body. Its colliders are the enabled colliders on its object and on child objects
// that have no Rigidbody of their own; its centre of mass is the object's origin.
//
// Each physics step of length dt, for a body that is not kinematic:
//   velocity += (force / mass + acceleration + gravity if useGravity) * dt
//               + impulse / mass + velocity change          (everything added since last step)
//   velocity *= 1 / (1 + drag * dt)                         (the drag rule)
// and the same for the angular velocity with the inertia tensor, torques and angular drag, then
// the contact solver runs and the body moves by velocity * dt. Forces apply over the next step
// only and are then cleared.
//
// A kinematic body ignores forces and gravity: it goes where its Transform (or MovePosition /
// MoveRotation) puts it, and pushes dynamic bodies on its way as if it had infinite mass.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace vx {

class Collider;
namespace detail {
class PhysicsScene;
struct BodyRecord;
}  // namespace detail

enum class ForceMode {
    Force,           // mass-dependent, over the step: newtons
    Acceleration,    // mass-independent, over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Axes the solver may not move or turn the body along (world axes).
enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) {
        m_useGravity = use;
        m_steady = false;
    }
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    unsigned Constraints() const { return m_constraints; }
    void SetConstraints(unsigned constraints);
    // The angular speed is capped at this many radians per second (default 7).
    float MaxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // World-space velocities. A kinematic body reports the velocity of its last move.
    glm::vec3 Velocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const { return m_angularVelocity; }  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    // World-space, applied over (Force, Acceleration) or at the start of (Impulse,
    // VelocityChange) the next physics step. Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force on the centre of mass plus the torque it makes.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);

    // Moves the body during the next step: a kinematic body sweeps there (pushing what it
    // meets); a dynamic one is placed there.
    // A body at rest (slower than about 0.1 units or radians per second for a moment, with no
    // force, velocity change or move of its object) sleeps: it costs nothing until one of those,
    // or a contact with a moving body, wakes it. Bodies that must keep drifting however slowly
    // opt out.
    bool IsSleeping() const;
    void WakeUp();
    bool SleepingAllowed() const { return m_sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // A body whose turning is only seen (a dropped part tumbling away: nothing reads its
    // rotation, it has no collider and nothing hangs below it). While nothing is drawn
    // (SetSkipDecorativeTurns, as headless runs do) it keeps its rotation as it drifts; its
    // velocities, spin included, and its sleep go on as before.
    void SetDecorativeTurn(bool on) { m_decorativeTurn = on; }
    bool DecorativeTurn() const { return m_decorativeTurn; }
    static void SetSkipDecorativeTurns(bool skip) { s_skipDecorativeTurns = skip; }

    // A body that only spins (a planet): while it touches nothing, its rotation is carried from
    // step to step as the quaternion it was turned to rather than read back from its rotation
    // matrix each step. It turns as any other body does but for float rounding (a few
    // millionths of a radian over ten minutes); off, a body moves to the bit as in the world.
    void SetCarriedSpin(bool on) { m_carriedSpin = on; }
    bool CarriedSpin() const { return m_carriedSpin; }

    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // The diagonal of the inertia tensor in the body's frame, from its colliders and mass.
    glm::vec3 InertiaTensor() const { return m_inertia; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::PhysicsScene;
    void ClearAccumulators() {
        if (m_accumulated) ClearAddedMotion();
    }
    void ClearAddedMotion();
    bool HasPendingMotion() const;  // a force, impulse, velocity change or velocity to apply

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_sleepingAllowed = true;
    bool m_decorativeTurn = false;
    bool m_carriedSpin = false;
    static inline bool s_skipDecorativeTurns = false;
    unsigned m_constraints = kFreezeNone;
    float m_maxAngularVelocity = 7;
    glm::vec3 m_velocity{0};
    glm::vec3 m_angularVelocity{0};

    // Added since the last step.
    glm::vec3 m_force{0}, m_acceleration{0}, m_impulse{0}, m_velocityChange{0};
    glm::vec3 m_torque{0}, m_angularAcceleration{0}, m_angularImpulse{0},
        m_angularVelocityChange{0};
    bool m_accumulated = false;  // something was added to the above (they are all +0 otherwise)
    bool m_hasMoveTarget = false;
    bool m_hasRotateTarget = false;
    glm::vec3 m_movePosition{0};
    glm::quat m_moveRotation{1, 0, 0, 0};

    // Simulation bookkeeping, owned by the physics scene.
    detail::PhysicsScene* m_scene = nullptr;
    std::size_t m_registryIndex = 0;
    detail::BodyRecord* m_record = nullptr;
    std::vector<Collider*> m_colliders;  // bound solid colliders and attached triggers
    bool m_bodyDirty = true;             // shape, mass or kind must be rebuilt
    bool m_massDirty = false;
    glm::vec3 m_inertia{0.4f};
    glm::vec3 m_syncedPosition{0};  // the Transform pose after the last sync
    glm::quat m_syncedRotation{1, 0, 0, 0};
    std::uint64_t m_syncedAt = 0;  // Transform::ChangeCount() when the synced pose was read
    // The world pose the last write-back set, and the change count right after it: while the
    // Transform has not moved since, setting the same position or rotation again would change
    // nothing.
    glm::vec3 m_writtenPosition{0};
    glm::quat m_writtenRotation{1, 0, 0, 0};
    std::uint64_t m_writtenAt = 0;
    bool m_hasWrittenPosition = false;
    glm::vec3 m_preStepVelocity{0};
    // The last velocity integration had nothing added and left both velocities as they were, to
    // the bit, for these settings (any setter above clears it), this step length and this
    // gravity: while the velocities come back the same, the next one would leave them too.
    bool m_steady = false;
    float m_steadyStep = 0;
    glm::vec3 m_steadyGravity{0};
    glm::vec3 m_steadyVelocity{0}, m_steadyAngularVelocity{0};
};

}  // namespace vx
