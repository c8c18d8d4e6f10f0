#pragma once
// World-space boxes of mesh renderers: the mesh's own box carried through the renderer's
// placement (eight corners), as game code expects "a renderer's bounds" to be.

#include <glm/glm.hpp>

namespace vx {
class MeshRenderer;
}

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
