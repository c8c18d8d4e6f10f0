#pragma once
// Builds the "Galaxy" scene: the map of solar systems.

void BuildGalaxyScene();
