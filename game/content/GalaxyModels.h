#pragma once
// The galaxy map's looks, made by code: glowing stars, a small model of each solar system's
// planets (varied by its seed), the spiral of dust the stars ride on, the galaxy ship with its
// trail, and the ring of light played where a star is reached.

#include <glm/glm.hpp>

namespace vx {
class GameObject;
class Transform;
}  // namespace vx

namespace GalaxyModels {

// The star's glow (a camera-facing disc) under `parent`; tinted by the star's renderers' colour.
vx::GameObject* StarBody(vx::Transform* parent);
// Two to five planets on faint orbits around the star, their sizes and colours from `seed`.
vx::GameObject* PlanetSystem(vx::Transform* parent, int seed);
// A flat ring of light that widens and fades (the landing and selection burst).
vx::GameObject* Burst(vx::Transform* parent, const glm::vec4& color);
// The spiral arms' soft dust under the stars, on the turning node.
void GalaxyDust(vx::Transform* parent, float radius);
// The galaxy ship: a small white craft with a glowing engine and a trail.
vx::GameObject* Ship(vx::Transform* parent);

}  // namespace GalaxyModels
