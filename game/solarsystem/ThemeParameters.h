#pragma once
// The colours and lights of one solar system's sky: the backdrop samples the two gradients by
// height, and the ambient and the two directional lights paint the planets.

#include <glm/glm.hpp>
#include <string>

#include "engine/animation/Gradient.h"

struct ThemeParameters {
    std::string Name;
    vx::Gradient GlowGradient;  // backdrop glows, by relative height
    vx::Gradient BGGradient;    // background and fog, by the camera's normalised height
    // Fog colour = background × 0.5 × this, so 2 fades far objects exactly into the sky.
    float FogColorMultiplier = 0.15f;
    glm::vec4 SkyColor{1.0f};
    glm::vec4 EquatorColor{1.0f};
    glm::vec4 GroundColor{1.0f};
    glm::vec4 PLightColor{1.0f};
    float PLightIntensity = 1.0f;
    glm::vec2 PLightDirection{0.0f};  // Euler x, y in degrees (z = 0)
    glm::vec4 SLightColor{1.0f};
    float SLightIntensity = 1.0f;
    glm::vec2 SLightDirection{0.0f};
};
