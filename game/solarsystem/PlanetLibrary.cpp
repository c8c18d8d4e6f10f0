/*
 * Hands out planet and asteroid models from the lists that the current theme points to. Landable
 * planets either follow the list's order or are drawn at random while avoiding earlier picks; both
 * kinds of progress live in static members that Awake resets. Backdrop planets and asteroids are
 * plain draws with no memory, so the same model can come up again.
 */
#include "game/solarsystem/PlanetLibrary.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/SolarSystemThemes.h"

void PlanetLibrary::Awake() {
    SingletonBehaviour::Awake();
    // The statics outlive a scene's library object; without this reset a new scene would carry on
    // from the last one's picks and position.
    m_pickedIndexes.clear();
    m_planetIndex = 0;
    PlanetListErrorCheck();
}

// Lists used in order are not checked, because they wrap round to their start by design.
void PlanetLibrary::PlanetListErrorCheck() const {
    for (const PlanetaryChart& chart : PlanetLists)
        if (chart.RandomOrder && int(chart.Planets.size()) < Constants::LandablePlanetCount)
            vx::Log::Error("Planet List count less than 10: " + chart.Name);
}

bool PlanetLibrary::IsPickedPreviously(int index) {
    return std::find(m_pickedIndexes.begin(), m_pickedIndexes.end(), index) !=
           m_pickedIndexes.end();
}

// Falling back to 0 is valid only for a non-empty array, so both callers rule out an empty one
// first.
int PlanetLibrary::ListIndexFor(int themeIndex, std::size_t listCount, const char* what) {
    if (themeIndex >= 0 && std::size_t(themeIndex) < listCount) return themeIndex;
    vx::Log::Error(std::string("The theme's ") + what + " index " + std::to_string(themeIndex) +
                   " is not in the planet library; the first list is used");
    return 0;
}

vx::Prefab PlanetLibrary::GetNextPlanet(LFSRState random) {
    PlanetLibrary* lib = Instance();
    if (!lib || lib->PlanetLists.empty()) {
        vx::Log::Error("No planet library with planet lists in the scene");
        return {};
    }
    const SolarSystemTheme* theme = SolarSystemThemes::GetCurrentTheme();
    const int listIndex =
        ListIndexFor(theme ? theme->PlanetListIndex : 0, lib->PlanetLists.size(), "planet list");
    const PlanetaryChart& chart = lib->PlanetLists[std::size_t(listIndex)];
    const int count = int(chart.Planets.size());
    if (count == 0) {
        vx::Log::Error("Planet list has no models: " + chart.Name);
        return {};
    }
    if (chart.RandomOrder) {
        // A taken position steps to the next, wrapping at the end: with 12 models and 10 and 11
        // taken, a draw of 10 goes to 11 and then 0. After count steps it is back at the draw,
        // which is then reused.
        int k = LFSRState::Random(random) % count;
        // A list shorter than the stack runs out of fresh models: reuse rather than loop forever
        // (the short list has already been reported).
        for (int tries = 0; IsPickedPreviously(k) && tries < count; ++tries) k = (k + 1) % count;
        m_pickedIndexes.push_back(k);
        return chart.Planets[std::size_t(k)];
    }
    // The position is shared by all ordered lists, so one left by a longer list may lie past this
    // one's end.
    if (m_planetIndex < 0 || m_planetIndex >= count) m_planetIndex = 0;
    vx::Prefab model = chart.Planets[std::size_t(m_planetIndex)];
    // With three models the calls yield positions 0, 1, 2, 0 and so on.
    m_planetIndex = (m_planetIndex + 1) % count;
    return model;
}

vx::Prefab PlanetLibrary::GetNextDecorationPlanet(LFSRState random) {
    PlanetLibrary* lib = Instance();
    if (!lib || lib->DecorationPlanetLists.empty()) {
        vx::Log::Error("No planet library with decoration lists in the scene");
        return {};
    }
    const SolarSystemTheme* theme = SolarSystemThemes::GetCurrentTheme();
    const int listIndex = ListIndexFor(theme ? theme->DecorationPlanetListIndex : 0,
                                       lib->DecorationPlanetLists.size(), "decoration list");
    const DecorationPlanetList& list = lib->DecorationPlanetLists[std::size_t(listIndex)];
    if (list.Planets.empty()) {
        vx::Log::Error("Decoration planet list has no models: " + list.Name);
        return {};
    }
    return list.Planets[std::size_t(LFSRState::Random(random) % int(list.Planets.size()))];
}

vx::Prefab PlanetLibrary::GetRandomAsteroid(LFSRState random) const {
    if (Asteroids.empty()) {
        vx::Log::Error("The planet library has no asteroid models");
        return {};
    }
    return Asteroids[std::size_t(LFSRState::Random(random) % int(Asteroids.size()))];
}
