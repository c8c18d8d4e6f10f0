#pragma once
// The authored looks of the 50 solar systems, kept together so a designer can read and tune
// every sky in one file (ThemeData.cpp).

#include <string_view>
#include <vector>

#include "game/solarsystem/SolarSystemTheme.h"
#include "game/solarsystem/ThemeParameters.h"

namespace ThemeData {

// The planet families. The planet library's PlanetLists and DecorationPlanetLists are built in
// this order, so a theme's list indices name a family.
enum PlanetFamily : int { Rocky, Icy, Lava, Gas, Ocean, Desert, PlanetFamilyCount };

// The named resource that builds the home planet of a family ("OriginPlanet.Ocean", ...); the
// planet content registers one per family.
std::string_view OriginPlanetResource(PlanetFamily family);

// Theme i uses sky i: the catalogue and the backdrop's list line up one to one.
std::vector<SolarSystemTheme> SolarSystemThemes();
// Made once from the table: every scene's backdrop asks for the same list.
const std::vector<ThemeParameters>& Skies();

}  // namespace ThemeData
