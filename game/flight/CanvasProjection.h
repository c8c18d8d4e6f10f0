#pragma once
// World points on the interface canvas, for labels and meters that follow the rocket.

#include <glm/glm.hpp>

namespace vx {
class Camera;
}

// The camera the world is seen through: the world camera's, else the scene's main camera.
vx::Camera* WorldViewCamera();
// The canvas point (units, origin at the centre) over a world point seen by `camera`; the canvas
// covers the whole screen, so its own camera adds nothing.
glm::vec2 WorldToCanvasPoint(const vx::Camera& camera, const glm::vec3& world);
