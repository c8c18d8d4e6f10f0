#pragma once
// A named list of backdrop planet models; the planet library holds one per theme family.

#include <string>
#include <vector>

#include "engine/core/Prefab.h"

struct DecorationPlanetList {
    std::string Name;
    std::vector<vx::Prefab> Planets;
};
