#pragma once
// The physics subsystem. Each fixed step it pushes Transform changes into the simulation (static
// colliders that moved, kinematic bodies, bodies that game code placed), steps the simulation by
// exactly the fixed step (one substep, no interpolation), writes the dynamic bodies back to their
// Transforms and then raises the collision and trigger callbacks.
//
// One per Engine: create it next to the Engine and add it with engine.AddSubsystem(&physics).
// Colliders and rigidbodies join the newest live PhysicsWorld when they are enabled (and those
// already enabled join when it is created); they leave it when disabled, deactivated or destroyed.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace vx {

namespace detail {
class PhysicsScene;
}

class PhysicsWorld : public Subsystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest live PhysicsWorld, or none.
    static PhysicsWorld* Current();

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void FixedStep(float dt) override;

    // Pushes pending Transform and collider changes into the simulation now. Steps and queries
    // do this themselves.
    void SyncTransforms();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance, std::uint32_t layerMask,
                                       QueryTriggers triggers);

    // Objects in the simulation (bodies plus static and trigger colliders), after a sync.
    int SimulatedObjectCount();
    long long StepCount() const { return m_steps; }

    detail::PhysicsScene& Scene() { return *m_scene; }

  private:
    std::unique_ptr<detail::PhysicsScene> m_scene;
    PhysicsWorld* m_previous = nullptr;
    long long m_steps = 0;
};

}  // namespace vx
