#pragma once
// The planet models, made by code: six families (rocky, icy, lava, banded gas, ocean, desert) of
// twelve looks each, the home planet of each family, the backdrop planets and the asteroids.
// Every model is a unit-radius sphere with its PlanetParameters; meshes are built once.

#include <vector>

#include "engine/core/Prefab.h"
#include "game/solarsystem/DecorationPlanetList.h"
#include "game/solarsystem/PlanetaryChart.h"
#include "game/solarsystem/ThemeData.h"

namespace PlanetModels {

inline constexpr int kLooksPerFamily = 12;
inline constexpr int kDecorationLooks = 6;
inline constexpr int kAsteroidLooks = 6;

// A landable planet look (0..kLooksPerFamily-1, wrapped).
vx::Prefab PlanetModel(ThemeData::PlanetFamily family, int look);
// One chart per family, in the family order the themes index by; drawn in random order.
std::vector<PlanetaryChart> PlanetCharts();
std::vector<DecorationPlanetList> DecorationLists();
std::vector<vx::Prefab> AsteroidModels();

// The home planet of a family: smoother near its top, where the launch tower stands.
vx::Prefab OriginPlanetModel(ThemeData::PlanetFamily family);
// Registers the "OriginPlanet.<Family>" resources the themes name (again is harmless).
void RegisterOriginPlanets();

}  // namespace PlanetModels
