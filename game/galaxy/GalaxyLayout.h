#pragma once
// Where the 50 stars stand on the map: two spiral arms around a bright core, spread so that
// every label has room on a portrait screen. Fixed for the game (from the galaxy seed), so every
// device shows the same map and the stars' x order, which numbers them, never changes.

#include <glm/glm.hpp>
#include <vector>

namespace GalaxyLayout {

inline constexpr int kStarCount = 50;
inline constexpr float kRadius = 10.0f;
inline constexpr float kMinSpacing = 1.6f;

// Index 0 is the home star; the other 49 follow.
const std::vector<glm::vec3>& StarPositions();

}  // namespace GalaxyLayout
