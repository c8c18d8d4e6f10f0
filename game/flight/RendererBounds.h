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

// The box ActiveRenderersBounds gives for the renderers under an object, and a box sure to hold
// it, for code that asks for them every frame while the object moves as a whole (the rocket
// flies and spins; its parts stay where they are on it). What the parts are (shown, their
// meshes, their placements below the root's children) is read again only when it changed; the
// holding box keeps each shown part's box in the space of the root's child it hangs under, so
// only those few placements are carried each time. The holding box is a little larger than the
// exact one (a box of boxes, widened past any rounding): it tells cheaply when the exact box
// cannot matter, never what it is.
class PartBoxes {
  public:
    // Follows the renderers (as KeptRenderers::Of gives them, for `root`). False where one is
    // not under `root`: then neither box is valid.
    bool Follow(const vx::GameObject& root, const std::vector<vx::Ref<vx::MeshRenderer>>& renderers);
    // Both not valid where no shown renderer has a mesh.
    WorldBox Exact() const;
    WorldBox Holding() const;

  private:
    struct Part {
        const vx::MeshRenderer* renderer;
        bool shown;  // active and enabled, as read
        // As read: the mesh where the renderer was shown with a mesh that had vertices (else
        // nullptr), its revision and vertices, and their box.
        const vx::Mesh* mesh;
        unsigned revision;
        const void* vertices;
        std::size_t count;
        glm::vec3 low, high;
    };
    struct Anchor {
        const vx::Transform* node;
        glm::vec3 low, high;  // the shown parts' boxes in its space
    };
    bool StillRead(const vx::GameObject& root,
                   const std::vector<vx::Ref<vx::MeshRenderer>>& renderers);
    bool Read(const vx::GameObject& root, const std::vector<vx::Ref<vx::MeshRenderer>>& renderers);

    const vx::GameObject* m_of = nullptr;
    const void* m_list = nullptr;
    std::uint64_t m_structure = 0;
    std::uint64_t m_readAt = 0;  // Transform::ChangeCount() when the parts were read
    std::uint64_t m_shownAt = 0;  // GameObject::ActivationCount() when they were last found shown
    bool m_read = false;
    std::vector<Part> m_parts;                // one per renderer, in the list's order
    std::vector<std::size_t> m_shown;         // the shown ones among them
    std::vector<std::size_t> m_boxed;         // the shown ones with a mesh to box
    std::vector<const vx::Transform*> m_nodes;  // the shown parts' nodes below the anchors
    std::vector<Anchor> m_anchors;
};

