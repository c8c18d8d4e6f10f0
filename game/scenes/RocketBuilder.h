#pragma once
// Builds the rocket's part of the solar-system scene: the capsule and rocket catalogue and the
// physics body that carries the rocket, with the settings of both.

#include <glm/glm.hpp>

class SpaceshipMaster;
class VesselLibrary;

struct RocketSceneObjects {
    VesselLibrary* library = nullptr;
    SpaceshipMaster* spaceshipMaster = nullptr;
};

// Creates both objects in the current scene. The rocket's bottom is placed on launchPosition
// (the pad of the launch tower); OperateManager builds the rocket itself on its first frame.
RocketSceneObjects BuildRocket(const glm::vec3& launchPosition);
RocketSceneObjects BuildRocket();  // at the default pad point of the rocket settings
