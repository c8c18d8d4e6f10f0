#include "game/flight/RendererBounds.h"

#include <algorithm>
#include <cstring>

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

// Four floats worked on at once: the three coordinates of a column, the fourth lane unused.
// Each lane gets the very operations a coordinate would get on its own.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes Load(const glm::vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}
// std::min / std::max lane by lane: the same pick, also of a NaN or a signed zero.
inline Lanes Min(Lanes a, Lanes b) { return b < a ? b : a; }
inline Lanes Max(Lanes a, Lanes b) { return a < b ? b : a; }

// The box of a mesh's local box carried through a world matrix. The box of the eight corners,
// without carrying each: a corner's coordinate is (m0·x + m1·y) + (m2·z + m3), the same sums in
// the same order as the matrix times the corner, and rounded sums and products never decrease as
// a term grows, so the smallest (largest) term of each product gives exactly the smallest
// (largest) corner. All three coordinates at once, one lane each.
inline void CarriedBox(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi, Lanes& min,
                       Lanes& max) {
    const Lanes c0 = Load(m[0]), c1 = Load(m[1]), c2 = Load(m[2]), c3 = Load(m[3]);
    const Lanes x0 = c0 * lo.x, x1 = c0 * hi.x;
    const Lanes y0 = c1 * lo.y, y1 = c1 * hi.y;
    const Lanes z0 = c2 * lo.z, z1 = c2 * hi.z;
    min = (Min(x0, x1) + Min(y0, y1)) + (Min(z0, z1) + c3);
    max = (Max(x0, x1) + Max(y0, y1)) + (Max(z0, z1) + c3);
}

glm::vec3 Xyz(Lanes l) { return {l[0], l[1], l[2]}; }

}  // namespace

WorldBox RendererWorldBounds(const vx::MeshRenderer& renderer) {
    WorldBox box;
    if (!renderer.mesh || renderer.mesh->vertices.empty()) return box;
    glm::vec3 lo, hi;
    renderer.mesh->LocalBox(lo, hi);
    Lanes min, max;
    CarriedBox(renderer.gameObject().transform().LocalToWorldMatrix(), lo, hi, min, max);
    box.min = Xyz(min);
    box.max = Xyz(max);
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
    bool any = false;
    Lanes low{}, high{};
    for (const vx::Ref<vx::MeshRenderer>& ref : renderers) {
        const vx::MeshRenderer* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled() || !r->mesh || r->mesh->vertices.empty()) continue;
        glm::vec3 lo, hi;
        r->mesh->LocalBox(lo, hi);
        Lanes min, max;
        CarriedBox(r->gameObject().transform().LocalToWorldMatrix(), lo, hi, min, max);
        if (!any) {
            low = high = min;
            any = true;
        } else {
            low = Min(low, min);
            high = Max(high, min);
        }
        low = Min(low, max);
        high = Max(high, max);
    }
    WorldBox box;
    if (any) {
        box.min = Xyz(low);
        box.max = Xyz(high);
        box.valid = true;
    }
    return box;
}
