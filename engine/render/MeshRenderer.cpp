/*
 * Carries a mesh's local bounding sphere to its object's place in the world.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace vx {

BoundingSphere MeshRenderer::WorldBounds() const {
    if (!mesh) return {transform().Position(), 0};
    const glm::mat4& m = transform().LocalToWorldMatrix();
    const BoundingSphere& b = mesh->Bounds();
    // Column lengths are the axis scales; scales 1, 2, 3 triple the radius.
    const float sx = glm::length(glm::vec3(m[0])), sy = glm::length(glm::vec3(m[1]));
    const float sz = glm::length(glm::vec3(m[2]));
    return {glm::vec3(m * glm::vec4(b.center, 1)), b.radius * std::max({sx, sy, sz})};
}

}  // namespace vx
