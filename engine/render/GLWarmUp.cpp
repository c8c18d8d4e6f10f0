/*
 * Builds a queue of one-time draws: Gather scans the live renderers and queues unseen materials,
 * and Take hands items out oldest first. The seen sets outlive a scene, so a later one queues only
 * what is new to the list.
 */
#include "engine/render/GLWarmUp.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace vx {

void WarmUpList::Add(WarmUpItem::Kind kind, const MaterialPtr& material, const MeshPtr& mesh) {
    if (material) {
        // The id alone is the key, so another mesh or kind sharing the material adds nothing.
        if (!m_seen.insert(material->Id()).second) return;
    } else if (!m_seenDefaults.insert(int(kind)).second) {
        return;
    }
    m_items.push_back({kind, material, mesh});
}

void WarmUpList::Gather(int pictures) {
    if (m_gatherFrames == 0) return;
    // Counts down even when the structure is unchanged, so the window is measured in calls.
    --m_gatherFrames;
    if (GameObject::StructureCount() == m_structure) return;
    m_structure = GameObject::StructureCount();
    for (MeshRenderer* r : MeshRenderer::All())
        if (r->mesh && !r->mesh->indices.empty())
            Add(WarmUpItem::Kind::Mesh, r->material, r->mesh);
    for (ParticleSystem* p : ParticleSystem::All())
        Add(WarmUpItem::Kind::Particles, p->material, nullptr);
    for (TrailRenderer* t : TrailRenderer::All())
        Add(WarmUpItem::Kind::Trail, t->material, nullptr);
    if (!m_items.empty() && !m_passesAdded) {
        m_items.push_back({WarmUpItem::Kind::Passes, nullptr, nullptr});
        for (int k = 0; k < pictures; ++k)
            m_items.push_back({WarmUpItem::Kind::Picture, nullptr, nullptr, k});
        m_passesAdded = true;
    }
}

WarmUpItem WarmUpList::Take() {
    // The list must not be empty here: front() would be undefined.
    WarmUpItem item = std::move(m_items.front());
    m_items.pop_front();
    return item;
}

}  // namespace vx
