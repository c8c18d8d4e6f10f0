#pragma once
// Hangs a new object with a renderer of one coloured mesh under a parent at a local placement:
// how the rocket, the planets, the colonies and the tower are put together from parts.

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vx {
class GameObject;
class MeshRenderer;
}  // namespace vx

vx::MeshRenderer* AddMeshPart(vx::GameObject* parent, const std::string& name,
                              const vx::MeshPtr& mesh, const vx::MaterialPtr& material,
                              const glm::vec4& color, const glm::vec3& localPosition,
                              const glm::vec3& localEuler, const glm::vec3& localScale);
