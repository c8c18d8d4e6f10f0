/*
 * Supplies world state to the automation snapshot through a callback registered once. Each call
 * reads the live planet manager, the save and the visitors in the scene, and writes the result
 * into the JSON object it is given.
 */
#include "game/solarsystem/WorldSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "game/frame/GameSave.h"
#include "game/frame/PlayState.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/Voyager.h"

namespace {
void WriteWorldKeys(nlohmann::json& game) {
    game["astronautsInShip"] = PlayState::AstronautsInShip;
    PlanetManager* pm = PlanetManager::Instance();
    PlanetObject* landing = pm ? pm->LandingPlanet() : nullptr;
    // Both branches are wrapped as JSON because the conditional needs one common type for a number
    // and null.
    game["landingPlanet"] = landing ? nlohmann::json(landing->Index) : nlohmann::json(nullptr);
    game["withinPlanetRange"] = pm && pm->IsWithinPlanetRange();
    nlohmann::json planets = nlohmann::json::array();
    if (pm)
        for (const auto& ref : pm->AllPlanets()) {
            const PlanetObject* p = ref.Get();
            // Empty references are skipped, so a planet is identified by its "index" value and not
            // by its place in the array.
            if (!p) continue;
            const glm::vec3 pos = p->transform().Position();
            planets.push_back({{"index", p->Index},
                               {"position", {pos.x, pos.y, pos.z}},
                               {"scale", p->transform().LocalScale().x},
                               // The stored colony, which grows at a landing before the planet
                               // is rebuilt at the next load.
                               {"population", GameSave::GetPlanetPopulation(p->Index)}});
        }
    // Written even without a planet manager, as an empty array, so readers find the key either
    // way.
    game["planets"] = std::move(planets);

    // The two visitors by their tap names: shown while their model is, and where they are.
    nlohmann::json visitors = nlohmann::json::array();
    // A visitor without a content object is reported as not shown, at its own position; one
    // missing from the scene adds no entry at all.
    auto visitor = [&](vx::Component* v, vx::GameObject* content, const char* name) {
        if (!v) return;
        const glm::vec3 pos = (content ? content->transform() : v->transform()).Position();
        visitors.push_back({{"name", name},
                            {"shown", content && content->ActiveInHierarchy()},
                            {"position", {pos.x, pos.y, pos.z}}});
    };
    if (Voyager* v = vx::GameObject::FindObjectOfType<Voyager>(true))
        visitor(v, v->m_content.Get(), "voyager");
    if (CapsuleSatellite* s = vx::GameObject::FindObjectOfType<CapsuleSatellite>(true))
        visitor(s, s->m_content.Get(), "capsule-satellite");
    game["visitors"] = std::move(visitors);
}
}  // namespace

void RegisterWorldSnapshot() {
    // Holds the provider's id between calls; -1 means not yet registered.
    static int id = -1;
    if (id >= 0) return;  // once per process: a second provider would write the same keys
    id = vx::Snapshot::AddGameProvider(WriteWorldKeys);
}
