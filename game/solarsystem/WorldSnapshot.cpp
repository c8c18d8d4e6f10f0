#include "game/solarsystem/WorldSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "game/flight/AstronautManager.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"

namespace {
void WriteWorldKeys(nlohmann::json& game) {
    game["astronautsInShip"] = AstronautManager::AstronautsInShip;
    PlanetManager* pm = PlanetManager::Instance();
    PlanetObject* landing = pm ? pm->LandingPlanet() : nullptr;
    game["landingPlanet"] = landing ? nlohmann::json(landing->Index) : nlohmann::json(nullptr);
    game["withinPlanetRange"] = pm && pm->IsWithinPlanetRange();
    nlohmann::json planets = nlohmann::json::array();
    if (pm)
        for (const auto& ref : pm->AllPlanets()) {
            const PlanetObject* p = ref.Get();
            if (!p) continue;
            const glm::vec3 pos = p->transform().Position();
            planets.push_back({{"index", p->Index},
                               {"position", {pos.x, pos.y, pos.z}},
                               {"scale", p->transform().LocalScale().x},
                               // The stored colony, which grows at a landing before the planet
                               // is rebuilt at the next load.
                               {"population", GameSave::GetPlanetPopulation(p->Index)}});
        }
    game["planets"] = std::move(planets);
}
}  // namespace

void RegisterWorldSnapshot() {
    static int id = -1;
    if (id >= 0) return;  // once per process: a second provider would write the same keys
    id = vx::Snapshot::AddGameProvider(WriteWorldKeys);
}
