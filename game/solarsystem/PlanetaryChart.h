#pragma once
// One list of planet models a theme can pick: drawn without repeats in random order, or used in
// list order continuing from where the previous planet left off.

#include <string>
#include <vector>

#include "engine/core/Prefab.h"

struct PlanetaryChart {
    std::string Name;
    bool RandomOrder = false;
    std::vector<vx::Prefab> Planets;  // each builds a model with PlanetParameters
};
