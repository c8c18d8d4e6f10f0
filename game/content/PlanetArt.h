#pragma once
// Shared pieces of the world's look: the materials every planet, colony and tower part shares
// (one each, so the renderer batches them), colour helpers, and the faceted planet surfaces.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vx {
class GameObject;
class MeshRenderer;
}  // namespace vx

namespace PlanetArt {

vx::MaterialPtr Lit();         // faceted surfaces, coloured per vertex and per renderer
vx::MaterialPtr Glow();        // additive: lava cracks, windows, the "new" marker
vx::MaterialPtr Atmosphere();  // additive rim halo around a sphere shell
vx::MaterialPtr Cloud();       // soft white, alpha-blended and lit
vx::MaterialPtr Smog();        // grey haze over the factories
vx::MaterialPtr Ring();        // gas-giant rings, double-sided and blended
vx::MaterialPtr SoftPuff();    // particles: a round soft dot
vx::MaterialPtr SoftBillow();  // the same for large billows of dust, drawn at lower resolution

glm::vec4 Rgb(std::uint32_t rgb, float alpha = 1.0f);
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);
// Hue turned by degrees, saturation and value scaled (alpha kept).
glm::vec4 Shift(const glm::vec4& color, float hueDegrees, float saturation = 1.0f,
                float value = 1.0f);

// How a surface is shaded: colour stops by height (0 lowest, 1 highest) or by latitude.
struct SurfaceStyle {
    float noiseAmplitude = 0.05f;
    float noiseFrequency = 1.6f;
    int octaves = 3;
    std::uint32_t seed = 1;
    int subdivisions = 3;
    glm::vec4 low{0.3f, 0.3f, 0.3f, 1}, mid{0.5f, 0.5f, 0.5f, 1}, high{0.7f, 0.7f, 0.7f, 1};
    glm::vec4 peak{1, 1, 1, 1};
    float peakFrom = 2.0f;   // heights above this take the peak colour (2: never)
    float seaLevel = -1.0f;  // heights below are flattened to it and take `sea` (<0: none)
    glm::vec4 sea{0.1f, 0.4f, 0.9f, 1};
    bool banded = false;  // colour by latitude with a noisy wobble (gas giants)
    int bands = 7;
    float polarCaps = 0.0f;  // |y| above 1 − this takes the peak colour (icy caps)
};

// A unit-radius faceted sphere with its surface displaced and coloured by the style.
vx::MeshPtr Surface(const SurfaceStyle& style);
// The triangles of a unit surface lying lowest (below `below` in 0..1 height), pushed out a
// little: drawn with Glow() they make lava cracks and city lights.
vx::MeshPtr LowlandOverlay(const SurfaceStyle& style, float below);

vx::MeshRenderer* AddPart(vx::GameObject* parent, const std::string& name, const vx::MeshPtr& mesh,
                          const glm::vec4& color, const glm::vec3& localPosition,
                          const glm::vec3& localEuler = glm::vec3(0),
                          const glm::vec3& localScale = glm::vec3(1),
                          const vx::MaterialPtr& material = nullptr);

}  // namespace PlanetArt
