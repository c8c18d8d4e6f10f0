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

namespace {

// The box of a mesh's local box carried through a world matrix. The box of the eight corners,
// without carrying each: a corner's coordinate is (m0·x + m1·y) + (m2·z + m3), the same sums in
// the same order as the matrix times the corner, and rounded sums and products never decrease as
// a term grows, so the smallest (largest) term of each product gives exactly the smallest
// (largest) corner.
inline void CarriedBox(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi,
                       glm::vec3& min, glm::vec3& max) {
    for (int k = 0; k < 3; ++k) {
        const float x0 = m[0][k] * lo.x, x1 = m[0][k] * hi.x;
        const float y0 = m[1][k] * lo.y, y1 = m[1][k] * hi.y;
        const float z0 = m[2][k] * lo.z, z1 = m[2][k] * hi.z;
        min[k] = (std::min(x0, x1) + std::min(y0, y1)) + (std::min(z0, z1) + m[3][k]);
        max[k] = (std::max(x0, x1) + std::max(y0, y1)) + (std::max(z0, z1) + m[3][k]);
    }
}

}  // namespace

WorldBox RendererWorldBounds(const vx::MeshRenderer& renderer) {
    WorldBox box;
    if (!renderer.mesh || renderer.mesh->vertices.empty()) return box;
    glm::vec3 lo, hi;
    renderer.mesh->LocalBox(lo, hi);
    CarriedBox(renderer.gameObject().transform().LocalToWorldMatrix(), lo, hi, box.min, box.max);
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
    // Asked for every frame for the rocket's few dozen parts: the same boxes folded in the same
    // order as Encapsulate would (its min then its max), without a WorldBox per part.
    WorldBox box;
    for (const vx::Ref<vx::MeshRenderer>& ref : renderers) {
        const vx::MeshRenderer* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled() || !r->mesh || r->mesh->vertices.empty()) continue;
        glm::vec3 lo, hi, min, max;
        r->mesh->LocalBox(lo, hi);
        CarriedBox(r->gameObject().transform().LocalToWorldMatrix(), lo, hi, min, max);
        if (!box.valid) {
            box.min = box.max = min;
            box.valid = true;
        } else {
            box.min = glm::min(box.min, min);
            box.max = glm::max(box.max, min);
        }
        box.min = glm::min(box.min, max);
        box.max = glm::max(box.max, max);
    }
    return box;
}
