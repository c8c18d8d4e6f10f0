#pragma once
// Builds the "SolarSystem" scene: where flights happen, colonies grow and income is paid.

void BuildSolarSystemScene();
