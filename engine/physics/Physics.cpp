/*
 * Forwards static queries and settings to the current PhysicsWorld, looked up afresh on each call.
 * With no world, queries log a warning and report no hits, and SetGravity has no effect beyond its
 * warning.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace vx {

namespace {
PhysicsWorld* RequireWorld(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) Log::Warning(std::string(what) + " needs a PhysicsWorld; there is none.");
    return w;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) {
    PhysicsWorld* w = RequireWorld("Physics::Raycast");
    // Without a world the call stops before the query, so hit keeps whatever the caller had in it.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

// Same query with the hit pointer moved forward, so a caller who wants the hit can leave out
// distance and mask.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers) {
    PhysicsWorld* w = RequireWorld("Physics::RaycastAll");
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Reading gravity without a world is silent, unlike setting it, and gives a downward pull
    // along y.
    return w ? w->Gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* w = RequireWorld("Physics::SetGravity")) w->SetGravity(gravity);
}

}  // namespace vx
