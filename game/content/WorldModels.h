#pragma once
// The world's objects, made by code: the astronaut figure, the planet object that dresses itself
// from a planet model, the home planet, and the launch tower with its arm, flag, scaffolding,
// pod-purchase sparkle and hospital.

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"

class LaunchTower;
class OriginPlanet;

namespace WorldModels {

// A little round-headed astronaut (about half a unit tall) with Walk, Idle and Float clips.
vx::Prefab AstronautModel();
// The landable planet object: body and collider on the "Planet" layer, the rotate nodes, the
// atmosphere shell, a cloud layer, the flag and the five factory and three smog stages.
vx::Prefab PlanetObjectModel();

// The home planet object centred below the pad, with its atmosphere and ignition blast.
OriginPlanet* BuildOriginPlanet(const glm::vec3& padPoint, float radius);
// The tower beside the pad (its moving top starts at the height of a five-pod rocket).
LaunchTower* BuildLaunchTower(const glm::vec3& padPoint);

}  // namespace WorldModels
