#pragma once
// Shared pieces of the rocket's look: the materials every rocket part shares (so the renderer
// batches them), the palette, and a helper that hangs one coloured mesh part under a node.

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace vx {
class GameObject;
class MeshRenderer;
}  // namespace vx

namespace RocketArt {

// Built once and shared. Lit parts are tinted per renderer, so one material serves them all.
vx::MaterialPtr Lit();
vx::MaterialPtr Glow();       // additive, for halos over dark space
vx::MaterialPtr Bright();     // unlit, for windows and lights that read over a white hull
vx::MaterialPtr SoftSmoke();  // alpha-blended soft puffs (explosion debris)
// The same for large billows (explosion smoke, touchdown dust), drawn at lower resolution.
vx::MaterialPtr SmokeBillow();
vx::TexturePtr SoftDot();     // the round fall-off the smoke material draws

namespace Color {
inline constexpr glm::vec4 Hull{0.95f, 0.96f, 0.98f, 1};
inline constexpr glm::vec4 HullShade{0.80f, 0.83f, 0.88f, 1};
inline constexpr glm::vec4 Metal{0.24f, 0.26f, 0.32f, 1};
inline constexpr glm::vec4 Window{0.25f, 0.75f, 1.0f, 1};
inline constexpr glm::vec4 FlameCore{1.0f, 0.95f, 0.55f, 1};
inline constexpr glm::vec4 FlameEdge{1.0f, 0.50f, 0.10f, 1};
// The boost-rank flashes (art direction): hot magenta, gold, green.
inline constexpr glm::vec4 Insane{1.0f, 0.15f, 0.75f, 1};
inline constexpr glm::vec4 Perfect{1.0f, 0.80f, 0.15f, 1};
inline constexpr glm::vec4 Great{0.30f, 1.0f, 0.35f, 1};
}  // namespace Color

// One accent per rocket model, saturated so it reads against the white hull.
glm::vec4 Accent(int index);

// Hangs a new object with a renderer of `mesh` under parent at a local placement.
vx::MeshRenderer* AddPart(vx::GameObject* parent, const std::string& name, const vx::MeshPtr& mesh,
                          const glm::vec4& color, const glm::vec3& localPosition,
                          const glm::vec3& localEuler = glm::vec3(0),
                          const glm::vec3& localScale = glm::vec3(1),
                          const vx::MaterialPtr& material = nullptr);

}  // namespace RocketArt
