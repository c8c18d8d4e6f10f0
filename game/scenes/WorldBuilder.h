#pragma once
// Builds the world of the solar-system scene: the planet stack with its library, the home planet
// with the launch tower, the astronauts, the population bookkeeper, the world camera and the play
// bounds, each with its tuned settings (game/content/WorldSettings.h).

#include <glm/glm.hpp>

class PlanetManager;
class SolarSystem;
class OriginPlanet;
class LaunchTower;
class AstronautManager;
class WorldCamera;
class GameAreaBounds;

struct WorldSceneObjects {
    PlanetManager* planets = nullptr;
    SolarSystem* solarSystem = nullptr;
    OriginPlanet* origin = nullptr;
    LaunchTower* tower = nullptr;
    AstronautManager* astronauts = nullptr;
    WorldCamera* camera = nullptr;
    GameAreaBounds* bounds = nullptr;
};

// Where the rocket's bottom stands on the launch tower: pass it to BuildRocket.
glm::vec3 LaunchPadPosition();

// Registers the planet, astronaut and home-planet models (once per process), then creates the
// objects above in the current scene. Needs a SceneObjectManager with its anchors in the scene
// (the planets are placed under its PlanetParent; without it they stay at the root).
WorldSceneObjects BuildPlanetsAndCamera();
