/*
 * Adds a provider that writes the rocket's altitude, position and speed and the current capsule's
 * index into the snapshot's JSON. The provider captures nothing and looks the rocket and library
 * up on each call, so no pointer is held across scene loads. Without a rocket the altitude is 0,
 * while position and speed are null.
 */
#include "game/flight/RocketSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/solarsystem/VesselLibrary.h"

namespace {

SpaceshipMaster* FindRocket() {
    // The scene search runs only when the operate manager's reference is empty.
    if (SpaceshipMaster* m = OperateManager::SpaceshipMaster.Get()) return m;
    return vx::GameObject::FindObjectOfType<SpaceshipMaster>(true);
}

}  // namespace

void RegisterRocketSnapshot() {
    static int id = -1;
    if (id >= 0) return;  // once per process: the providers outlive scene loads
    id = vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        SpaceshipMaster* rocket = FindRocket();
        game["altitude"] = rocket ? rocket->Altitude() : 0.0f;
        if (rocket) {
            const glm::vec3 p = rocket->Position();
            game["rocketPosition"] = {p.x, p.y, p.z};
            game["rocketSpeed"] = rocket->Speed();
        } else {
            game["rocketPosition"] = nullptr;
            game["rocketSpeed"] = nullptr;
        }
        VesselLibrary* library = VesselLibrary::Instance();
        // Null means no library or no capsule chosen, which a reader can tell from index 0.
        game["capsule"] = library && library->CurrentCapsule
                              ? nlohmann::json(library->CurrentCapsule->Index)
                              : nlohmann::json(nullptr);
    });
}
