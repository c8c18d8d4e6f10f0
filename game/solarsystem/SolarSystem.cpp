/*
 * Keeps population totals in step with the save data and announces changes. A recount reads the
 * stored planets, checks the galaxy-wide total against the rank target and then raises its events
 * in a fixed order. Storing a landing writes the planet first, because the new total and the
 * income are worked out afterwards.
 */
#include "game/solarsystem/SolarSystem.h"

#include "engine/platform/Log.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/PopulationTargets.h"
#include "game/economy/Ranks.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/frame/PlayState.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"

namespace {
// Every solar system of the galaxy has been found (the galaxy manager does not say so yet).
bool DiscoveredAllSolarSystems() {
    return PlayState::DiscoveredSolarSystems >= Constants::SolarSystemCount;
}
}  // namespace

void SolarSystem::Start() {
    UpdatePopulationCount();
}

int SolarSystem::CountPopulation() {
    int total = 0;
    for (int i = 0; i < kPopulationSlots; ++i) total += GameSave::GetPlanetPopulation(i);
    return total;
}

void SolarSystem::UpdatePopulationCount() {
    TotalSolarSystemPopulation = CountPopulation();
    // Compares the stored total population, not just this system's. The rank is updated before
    // OnLevelUp, so its listeners see the new one.
    if (GameSave::GetTotalPopulation() >= PopulationTargets::PopulationTarget()) {
        Ranks::UpdateRank();
        if (!DiscoveredAllSolarSystems()) OnLevelUp.Invoke();
    }
    OnPopulationCounted.Invoke();
    OnPopulationChanged.Invoke();
}

void SolarSystem::SaveNewPopulationData() {
    PlanetManager* pm = PlanetManager::Instance();
    PlanetObject* planet = pm ? pm->LandingPlanet() : nullptr;
    if (!planet) {
        // Nothing to colonise: the aboard count stays as it is for the game-over to clear.
        vx::Log::Warning("SaveNewPopulationData without a landing planet; nothing stored");
        return;
    }
    const int i = planet->Index;
    // Adds to what is stored: 12 colonists plus 3 aboard are saved as 15. The count aboard is not
    // changed here.
    GameSave::SavePlanetPopulation(
        i, GameSave::GetPlanetPopulation(i) + PlayState::AstronautsInShip);
    // CountPopulation reads the save, so it has to follow the write above.
    TotalSolarSystemPopulation = CountPopulation();
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(Constants::CurrentSeed);
    data.Population = TotalSolarSystemPopulation;
    GameSave::SaveSolarSystemData(Constants::CurrentSeed, data);
    IncomeManager::UpdateIncome();
}
