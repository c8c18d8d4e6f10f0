/*
 * Turns what one camera can see into flat draw lists. Build empties the last result, sorts mesh
 * renderers that pass the layer, world and frustum tests into four working lists by material, then
 * lays the opaque and low-resolution ones down as instanced batches. Everything else becomes items
 * sorted by queue and falling depth, which the last loop writes out as further batches or sprite
 * draws. The opaque, layer and blended lists refer to draws by index, so the shared arrays are
 * only appended to during a Build.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace vx {

namespace {

bool Drawable(const Component& c, const Camera& camera, const World* world) {
    return c.IsActiveAndEnabled() && c.gameObject().GetWorld() == world &&
           camera.SeesLayer(c.gameObject().Layer());
}

// Same queue, material and mesh sit together; the order inside is left to the caller.
bool GroupLess(const Material* ma, const Mesh* mea, const Material* mb, const Mesh* meb) {
    // Queue leads, so batches built from a sorted list come out in queue order. Meshes compare by
    // address: which comes first means nothing, but equal ones end up side by side, as AddBatches
    // needs.
    if (ma->Queue() != mb->Queue()) return ma->Queue() < mb->Queue();
    if (ma->Id() != mb->Id()) return ma->Id() < mb->Id();
    return mea < meb;
}

}  // namespace

void RenderQueue::Clear() {
    instances.clear();
    batches.clear();
    opaque.clear();
    spriteVertices.clear();
    sprites.clear();
    blended.clear();
    layer.clear();
    layerDepth = 0;
    behindLayer.clear();
    visibleRenderers = culledRenderers = particles = maxQuads = 0;
    m_opaque.clear();
    m_blended.clear();
    m_additive.clear();
    m_layer.clear();
    m_items.clear();
}

void RenderQueue::AddInstance(const Entry& e) {
    instances.push_back({e.renderer->transform().LocalToWorldMatrix(), e.renderer->color});
}

// Each run starts where the shared instance array ends at that moment. With 5 instances already
// there, entries A A B give a batch of 2 from instance 5 and one of 1 from instance 7.
void RenderQueue::AddBatches(const std::vector<Entry>& grouped, std::vector<int>& order) {
    for (std::size_t i = 0; i < grouped.size();) {
        std::size_t j = i;
        const int first = int(instances.size());
        while (j < grouped.size() && grouped[j].material == grouped[i].material &&
               grouped[j].mesh == grouped[i].mesh)
            AddInstance(grouped[j++]);
        order.push_back(int(batches.size()));
        batches.push_back({grouped[i].mesh, grouped[i].material, first, int(j - i)});
        i = j;
    }
}

void RenderQueue::Build(const Camera& camera, const Material& defaultMaterial,
                        const Material& particleMaterial, const Material& trailMaterial,
                        long long frame) {
    Clear();
    if (!World::HasCurrent()) return;
    const World* world = &World::Current();
    const glm::mat4 view = camera.WorldToCameraMatrix();
    const glm::mat4 viewProj = camera.ProjectionMatrix() * view;
    const Frustum frustum(viewProj);
    // The z row of view times p, without working out the other rows. The sorts below take a larger
    // value as farther away.
    auto viewDepth = [&](const glm::vec3& p) {
        return view[0][2] * p.x + view[1][2] * p.y + view[2][2] * p.z + view[3][2];
    };
    // A sphere's radius in pixels on screen: world radius times this, over its centre's clip w.
    const float pixelsPerUnit = camera.ProjectionMatrix()[1][1] * 0.5f * camera.PixelRect().w;
    // With a projection scale of 1 and a PixelRect().w of 1080, pixelsPerUnit is 540, so a sphere
    // of radius 2 at clip w 10 measures 2 * 540 / 10 = 108 pixels.
    auto pixelRadius = [&](const BoundingSphere& b) {
        const glm::vec3& p = b.center;
        const float w = viewProj[0][3] * p.x + viewProj[1][3] * p.y + viewProj[2][3] * p.z +
                        viewProj[3][3];
        // Reaching the camera's plane: treated as large.
        return w > b.radius ? b.radius * pixelsPerUnit / w : 1e30f;
    };

    for (MeshRenderer* r : MeshRenderer::All()) {
        // About half of a scene's renderers sit under inactive objects: leave them before
        // reaching into their meshes.
        if (!Drawable(*r, camera, world)) continue;
        Mesh* mesh = r->mesh.get();
        if (!mesh || mesh->indices.empty()) continue;
        const BoundingSphere b = r->WorldBounds();
        if (!frustum.Intersects(b.center, b.radius)) {
            ++culledRenderers;
            continue;
        }
        ++visibleRenderers;
        r->MarkVisible(frame);
        // The detail level is chosen before grouping, so near and far copies of one mesh may land
        // in different batches.
        if (mesh->coarser) mesh = mesh->DetailFor(pixelRadius(b));
        const Material* mat = r->material ? r->material.get() : &defaultMaterial;
        const Entry e{r, mesh, mat, viewDepth(b.center), b};
        // lowResolution counts only for additive materials that sort back to front; on any other
        // sorted material it is ignored and the entry goes to m_blended.
        if (!mat->SortsBackToFront())
            m_opaque.push_back(e);
        else if (mat->mode == MaterialMode::Additive && mat->lowResolution)
            m_layer.push_back(e);
        else if (mat->mode == MaterialMode::Additive)
            m_additive.push_back(e);
        else
            m_blended.push_back(e);
    }

    // Opaque: grouped into instanced batches, near ones first inside each batch so early depth
    // rejection saves fragment work.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Entry& a, const Entry& b) {
        if (a.material != b.material || a.mesh != b.mesh)
            return GroupLess(a.material, a.mesh, b.material, b.mesh);
        return a.depth < b.depth;
    });
    AddBatches(m_opaque, opaque);

    // The low-resolution layer: added light, so any order gives the same sum.
    std::sort(m_layer.begin(), m_layer.end(), [](const Entry& a, const Entry& b) {
        return GroupLess(a.material, a.mesh, b.material, b.mesh);
    });
    AddBatches(m_layer, layer);
    if (!m_layer.empty()) {
        layerDepth = std::min_element(m_layer.begin(), m_layer.end(), [](const Entry& a, const Entry& b) {
                         return a.depth < b.depth;
                     })->depth;
        // An opaque sphere counts when its far side passes the layer's nearest centre. With
        // layerDepth 40, one at depth 35 with radius 10 reaches 45 and is kept; at depth 25 it
        // reaches 35 and is not.
        for (const Entry& e : m_opaque)
            if (e.depth + e.bounds.radius > layerDepth) behindLayer.push_back(e.bounds);
    }

    // Blended items.
    for (std::size_t i = 0; i < m_blended.size(); ++i)
        m_items.push_back({m_blended[i].material->Queue(), m_blended[i].depth, 0, int(i), 1,
                           nullptr, m_blended[i].material});
    std::sort(m_additive.begin(), m_additive.end(), [](const Entry& a, const Entry& b) {
        return GroupLess(a.material, a.mesh, b.material, b.mesh);
    });
    // A group is one item placed by its farthest member: depths 5, 12 and 9 give a single item of
    // count 3 at depth 12, drawn before nearer items of the same queue.
    for (std::size_t i = 0; i < m_additive.size();) {
        std::size_t j = i;
        float farthest = m_additive[i].depth;
        while (j < m_additive.size() && m_additive[j].material == m_additive[i].material &&
               m_additive[j].mesh == m_additive[i].mesh)
            farthest = std::max(farthest, m_additive[j++].depth);
        m_items.push_back({m_additive[i].material->Queue(), farthest, 1, int(i), int(j - i),
                           nullptr, m_additive[i].material});
        i = j;
    }
    // Particle systems and trails get no frustum test here and are placed by their transform's
    // position, not by where their vertices lie.
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->ParticleCount() == 0 || !Drawable(*ps, camera, world)) continue;
        const Material* mat = ps->material ? ps->material.get() : &particleMaterial;
        m_items.push_back({mat->Queue(), viewDepth(ps->transform().Position()), 2, 0, 0, ps, mat});
    }
    for (TrailRenderer* tr : TrailRenderer::All()) {
        if (tr->PositionCount() == 0 || !Drawable(*tr, camera, world)) continue;
        const Material* mat = tr->material ? tr->material.get() : &trailMaterial;
        m_items.push_back({mat->Queue(), viewDepth(tr->transform().Position()), 3, 0, 0, tr, mat});
    }
    // Being stable, the sort leaves items of equal queue and depth in push order: alpha meshes,
    // additive groups, particles, trails.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });

    const glm::quat camRot = camera.transform().Rotation();
    const glm::vec3 right = camRot * glm::vec3(1, 0, 0), up = camRot * glm::vec3(0, 1, 0);
    const glm::vec3 camPos = camera.transform().Position();
    bool lastWasAlphaMesh = false;
    for (const Item& it : m_items) {
        if (it.kind == 0 || it.kind == 1) {
            const std::vector<Entry>& src = it.kind == 0 ? m_blended : m_additive;
            const Entry& e0 = src[std::size_t(it.first)];
            // Neighbouring alpha-blended copies of one mesh and material still share a call.
            if (it.kind == 0 && lastWasAlphaMesh && !batches.empty() &&
                batches.back().mesh == e0.mesh && batches.back().material == e0.material) {
                // Appending is enough because the last batch's instances end exactly where the
                // array does. Sorted items A, A, particles, A give batches of 2 and 1: joining
                // across the particles would draw the last copy too early.
                AddInstance(e0);
                ++batches.back().instanceCount;
                continue;
            }
            const int first = int(instances.size());
            for (int k = 0; k < it.count; ++k) AddInstance(src[std::size_t(it.first + k)]);
            blended.push_back({false, int(batches.size())});
            batches.push_back({e0.mesh, e0.material, first, it.count});
            lastWasAlphaMesh = it.kind == 0;
            continue;
        }
        lastWasAlphaMesh = false;
        const int first = int(spriteVertices.size());
        if (it.kind == 2) {
            const auto* ps = static_cast<const ParticleSystem*>(it.source);
            ps->BuildQuads(right, up, spriteVertices);
            particles += ps->ParticleCount();
        } else {
            static_cast<const TrailRenderer*>(it.source)->BuildStrip(camPos, spriteVertices);
        }
        // Both builders append to the shared vertex array, so the growth is this item's share. An
        // item that added no vertices gets no draw, though its particles are already counted.
        const int count = int(spriteVertices.size()) - first;
        if (count == 0) continue;
        if (it.kind == 2) maxQuads = std::max(maxQuads, count / 4);
        blended.push_back({true, int(sprites.size())});
        sprites.push_back({it.material, first, count, it.kind == 3});
    }
}

}  // namespace vx
