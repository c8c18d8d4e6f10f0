#pragma once
// World-space boxes of mesh renderers: the mesh's own box carried through the renderer's
// placement (eight corners), as game code expects "a renderer's bounds" to be.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

struct WorldBox {
    glm::vec3 min{0}, max{0};
    bool valid = false;

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const WorldBox& other);
};

// Empty (not valid) for a renderer with no mesh or an empty one.
WorldBox RendererWorldBounds(const vx::MeshRenderer& renderer);

// The mesh renderers under an object (inactive ones too), for code that asks for them every
// frame: collected again only when the scene's structure changed (a pod dropped, a part added,
// anything destroyed) or the object is another.
class KeptRenderers {
  public:
    const std::vector<vx::Ref<vx::MeshRenderer>>& Of(vx::GameObject& root);

  private:
    const vx::GameObject* m_of = nullptr;
    std::uint64_t m_structure = 0;
    std::vector<vx::Ref<vx::MeshRenderer>> m_list;
};

// The box of those of the renderers that are active and enabled (not valid when none is).
WorldBox ActiveRenderersBounds(const std::vector<vx::Ref<vx::MeshRenderer>>& renderers);
