#include "game/flight/RendererBounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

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

// One part's box folded into the parts' box, as Encapsulate would (its min, then its max).
inline void FoldPart(bool& any, Lanes& low, Lanes& high, Lanes min, Lanes max) {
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

WorldBox BoxOf(bool any, Lanes low, Lanes high) {
    WorldBox box;
    if (any) {
        box.min = Xyz(low);
        box.max = Xyz(high);
        box.valid = true;
    }
    return box;
}

// Widened past the rounding of any way of working a box out from the same placements: by a
// thousandth plus a ten-thousandth of its largest coordinate (a float keeps about seven digits,
// and each way takes a few roundings).
void Widen(Lanes& min, Lanes& max) {
    float largest = 0;
    for (int k = 0; k < 3; ++k) largest = std::max({largest, std::abs(min[k]), std::abs(max[k])});
    const float pad = 1e-3f + 1e-4f * largest;
    const Lanes by = {pad, pad, pad, 0};
    min -= by;
    max += by;
}

glm::mat4 LocalMatrixOf(const vx::Transform& t) {
    return glm::translate(glm::mat4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1), t.LocalScale());
}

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
    // order as Encapsulate would, without a WorldBox per part.
    bool any = false;
    Lanes low{}, high{};
    for (const vx::Ref<vx::MeshRenderer>& ref : renderers) {
        const vx::MeshRenderer* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled() || !r->mesh || r->mesh->vertices.empty()) continue;
        glm::vec3 lo, hi;
        r->mesh->LocalBox(lo, hi);
        Lanes min, max;
        CarriedBox(r->gameObject().transform().LocalToWorldMatrix(), lo, hi, min, max);
        FoldPart(any, low, high, min, max);
    }
    return BoxOf(any, low, high);
}

// While the structure has not changed no renderer or node was freed (a destroy changes it), so
// the parts are looked at through the pointers read; and while nothing anywhere was shown or
// hidden, each part is as shown as it was.
bool PartBoxes::StillRead(const vx::GameObject& root,
                          const std::vector<vx::Ref<vx::MeshRenderer>>& renderers) {
    if (!m_read || m_of != &root || m_list != &renderers ||
        m_structure != vx::GameObject::StructureCount() || renderers.size() != m_parts.size())
        return false;
    if (m_shownAt != vx::GameObject::ActivationCount()) {
        for (const Part& part : m_parts)
            if (part.renderer && part.renderer->IsActiveAndEnabled() != part.shown) return false;
        m_shownAt = vx::GameObject::ActivationCount();
    }
    for (std::size_t i : m_shown) {
        const Part& part = m_parts[i];
        const vx::Mesh* mesh = part.renderer->mesh.get();
        if (!part.mesh) {
            // Shown without a mesh to box: still so?
            if (mesh && !mesh->vertices.empty()) return false;
            continue;
        }
        // The keys of the mesh's own box cache: the same keys, the same box.
        if (mesh != part.mesh || mesh->Revision() != part.revision ||
            mesh->vertices.data() != part.vertices || mesh->vertices.size() != part.count)
            return false;
    }
    for (const vx::Transform* node : m_nodes)
        if (node->LocalChangedSince(m_readAt)) return false;
    return true;
}

bool PartBoxes::Read(const vx::GameObject& root,
                     const std::vector<vx::Ref<vx::MeshRenderer>>& renderers) {
    m_parts.clear();
    m_shown.clear();
    m_boxed.clear();
    m_nodes.clear();
    m_anchors.clear();
    m_of = &root;
    m_list = &renderers;
    m_structure = vx::GameObject::StructureCount();
    m_readAt = vx::Transform::ChangeCount();
    m_shownAt = vx::GameObject::ActivationCount();
    m_read = false;
    const vx::Transform* top = &root.transform();
    std::vector<std::pair<Lanes, Lanes>> boxes;  // per anchor, widened at the end
    for (const vx::Ref<vx::MeshRenderer>& ref : renderers) {
        const vx::MeshRenderer* r = ref.Get();
        const bool shown = r && r->IsActiveAndEnabled();
        const vx::Mesh* mesh = shown && r->mesh && !r->mesh->vertices.empty() ? r->mesh.get() : nullptr;
        Part part{r, shown, mesh, 0, nullptr, 0, glm::vec3(0), glm::vec3(0)};
        if (shown) m_shown.push_back(m_parts.size());
        if (part.mesh) {
            m_boxed.push_back(m_parts.size());
            part.revision = part.mesh->Revision();
            part.vertices = part.mesh->vertices.data();
            part.count = part.mesh->vertices.size();
            part.mesh->LocalBox(part.low, part.high);
            // The placement relative to the root's child it hangs under: the product of the
            // local placements between.
            const vx::Transform* anchor = &r->gameObject().transform();
            glm::mat4 toAnchor(1);
            while (anchor != top && anchor->Parent() != top) {
                if (!anchor->Parent()) return false;
                if (std::find(m_nodes.begin(), m_nodes.end(), anchor) == m_nodes.end())
                    m_nodes.push_back(anchor);
                toAnchor = LocalMatrixOf(*anchor) * toAnchor;
                anchor = anchor->Parent();
            }
            Lanes min, max;
            CarriedBox(toAnchor, part.low, part.high, min, max);
            std::size_t a = 0;
            while (a < m_anchors.size() && m_anchors[a].node != anchor) ++a;
            if (a == m_anchors.size()) {
                m_anchors.push_back({anchor, glm::vec3(0), glm::vec3(0)});
                boxes.emplace_back(min, max);
            } else {
                boxes[a].first = Min(boxes[a].first, min);
                boxes[a].second = Max(boxes[a].second, max);
            }
        }
        m_parts.push_back(part);
    }
    for (std::size_t a = 0; a < m_anchors.size(); ++a) {
        Widen(boxes[a].first, boxes[a].second);
        m_anchors[a].low = Xyz(boxes[a].first);
        m_anchors[a].high = Xyz(boxes[a].second);
    }
    m_read = true;
    return true;
}

bool PartBoxes::Follow(const vx::GameObject& root,
                       const std::vector<vx::Ref<vx::MeshRenderer>>& renderers) {
    return StillRead(root, renderers) || Read(root, renderers);
}

WorldBox PartBoxes::Exact() const {
    bool any = false;
    Lanes low{}, high{};
    if (m_read)
        for (std::size_t i : m_boxed) {
            const Part& part = m_parts[i];
            Lanes min, max;
            CarriedBox(part.renderer->gameObject().transform().LocalToWorldMatrix(), part.low,
                       part.high, min, max);
            FoldPart(any, low, high, min, max);
        }
    return BoxOf(any, low, high);
}

WorldBox PartBoxes::Holding() const {
    bool any = false;
    Lanes low{}, high{};
    if (m_read)
        for (const Anchor& a : m_anchors) {
            Lanes min, max;
            CarriedBox(a.node->LocalToWorldMatrix(), a.low, a.high, min, max);
            if (!any) {
                low = min;
                high = max;
                any = true;
            }
            low = Min(low, min);
            high = Max(high, max);
        }
    if (any) Widen(low, high);
    return BoxOf(any, low, high);
}
