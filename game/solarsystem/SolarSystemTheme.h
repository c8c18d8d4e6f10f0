#pragma once
// One of the 50 looks a solar system can wear, chosen by its place in the order of discovery:
// which planet list, which backdrop planets, which sky and which home planet it uses.

#include <string>

#include "engine/core/Prefab.h"

struct SolarSystemTheme {
    std::string Name;                   // for error messages
    int Index = 0;                      // 0..49, unique in the catalogue
    int BackgroundIndex = 0;            // into the backdrop's list of ThemeParameters
    int PlanetListIndex = 0;            // into the planet library's lists
    int DecorationPlanetListIndex = 0;  // into the planet library's backdrop lists
    vx::Prefab OriginPlanet;            // the home planet's model
};
