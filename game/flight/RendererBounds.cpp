#include "game/flight/RendererBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void WorldBox::Encapsulate(const glm::vec3& p) {
    if (!valid) {
        min = max = p;
        valid = true;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void WorldBox::Encapsulate(const WorldBox& other) {
    if (!other.valid) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

WorldBox RendererWorldBounds(const vx::MeshRenderer& renderer) {
    WorldBox box;
    if (!renderer.mesh || renderer.mesh->vertices.empty()) return box;
    glm::vec3 lo, hi;
    renderer.mesh->LocalBox(lo, hi);
    const vx::Transform& t = renderer.gameObject().transform();
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        box.Encapsulate(t.TransformPoint(corner));
    }
    return box;
}
