#include "game/flight/RendererBounds.h"

#include <algorithm>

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
    // The box of the eight corners carried through the world matrix, without carrying each:
    // a corner's coordinate is (m0·x + m1·y) + (m2·z + m3), the same sums in the same order as
    // the matrix times the corner, and rounded sums and products never decrease as a term
    // grows, so the smallest (largest) term of each product gives exactly the smallest
    // (largest) corner.
    const glm::mat4& m = renderer.gameObject().transform().LocalToWorldMatrix();
    for (int k = 0; k < 3; ++k) {
        const float x0 = m[0][k] * lo.x, x1 = m[0][k] * hi.x;
        const float y0 = m[1][k] * lo.y, y1 = m[1][k] * hi.y;
        const float z0 = m[2][k] * lo.z, z1 = m[2][k] * hi.z;
        box.min[k] = (std::min(x0, x1) + std::min(y0, y1)) + (std::min(z0, z1) + m[3][k]);
        box.max[k] = (std::max(x0, x1) + std::max(y0, y1)) + (std::max(z0, z1) + m[3][k]);
    }
    box.valid = true;
    return box;
}

const std::vector<vx::Ref<vx::MeshRenderer>>& KeptRenderers::Of(vx::GameObject& root) {
    if (m_of != &root || m_structure != vx::GameObject::StructureCount() || m_list.empty()) {
        m_list.clear();
        for (vx::MeshRenderer* r : root.GetComponentsInChildren<vx::MeshRenderer>(true))
            m_list.emplace_back(r);
        m_of = &root;
        m_structure = vx::GameObject::StructureCount();
    }
    return m_list;
}

WorldBox ActiveRenderersBounds(const std::vector<vx::Ref<vx::MeshRenderer>>& renderers) {
    WorldBox box;
    for (const vx::Ref<vx::MeshRenderer>& r : renderers)
        if (r && r->IsActiveAndEnabled()) box.Encapsulate(RendererWorldBounds(*r));
    return box;
}
