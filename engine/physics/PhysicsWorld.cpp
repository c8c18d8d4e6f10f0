/*
 * Owns the physics scene and publishes itself as the current world, which colliders, rigidbodies
 * and the Physics functions look up. Construction takes over that role and adopts components that
 * are already enabled; destruction gives the role back to the world that held it before. Queries
 * and settings pass straight through to the scene.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace vx {

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld()
    : m_scene(std::make_unique<detail::PhysicsScene>()), m_previous(g_current) {
    g_current = this;
    // Components enabled before the physics existed join now.
    if (!World::HasCurrent()) return;
    for (GameObject* go : World::Current().Objects()) {
        if (go->IsDestroyed()) continue;
        for (const auto& comp : go->Components()) {
            // Components not yet enabled are skipped, because their own OnEnable registers them
            // later through Current().
            if (!comp->Life().enabledDelivered || comp->Life().destroyed) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                m_scene->Register(rb);
            else if (auto* c = dynamic_cast<Collider*>(comp.get()))
                m_scene->Register(c);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Leaves the engine first, so the engine does not keep a subsystem whose scene is being
    // released.
    if (Engine::Exists()) Engine::Current().RemoveSubsystem(this);
    m_scene->ReleaseAll();
    // If a newer world has taken over, it stays current when this one goes.
    if (g_current == this) g_current = m_previous;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

glm::vec3 PhysicsWorld::Gravity() const {
    return m_scene->Gravity();
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_scene->SetGravity(gravity);
}

void PhysicsWorld::FixedStep(float dt) {
    m_scene->Step(dt);
    // Counted before the events go out, so a callback that reads StepCount sees the step that
    // caused it.
    ++m_steps;
    m_scene->DispatchEvents();
}

void PhysicsWorld::SyncTransforms() {
    m_scene->Sync();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) {
    return m_scene->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
    return m_scene->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

int PhysicsWorld::SimulatedObjectCount() {
    m_scene->Sync();
    return m_scene->ObjectCount();
}

}  // namespace vx
