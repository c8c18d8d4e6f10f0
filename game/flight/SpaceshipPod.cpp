#include "game/flight/SpaceshipPod.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/MeshRenderer.h"
#include "game/flight/DroppedPiece.h"
#include "game/flight/OperateManager.h"
#include "game/flight/RendererBounds.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/solarsystem/VisualFX.h"

namespace {

// Where a flame hangs: the bottom of the renderer's box.
glm::vec3 BottomPoint(const vx::MeshRenderer& r) {
    const WorldBox b = RendererWorldBounds(r);
    if (!b.valid) return r.gameObject().transform().Position();
    return b.Center() - glm::vec3(0, b.Size().y * 0.5f, 0);
}

}  // namespace

void SpaceshipPod::Awake() {
    MeshRenderers.clear();
    for (vx::MeshRenderer* r : gameObject().GetComponentsInChildren<vx::MeshRenderer>())
        MeshRenderers.emplace_back(r);
    InstantiateThrustParticle();
}

void SpaceshipPod::InstantiateThrustParticle() {
    // Only a pod inside a rocket model flies; display copies get no flames.
    SpaceshipFX* fx = gameObject().GetComponentInParent<SpaceshipFX>();
    if (!fx) return;
    auto mount = [&](const vx::Ref<vx::MeshRenderer>& r, const vx::Prefab& model, bool scaleUp) {
        if (!r || !model) return;
        vx::GameObject* copy = vx::Instantiate(model, nullptr);
        if (!copy) return;
        copy->transform().SetPosition(BottomPoint(*r));
        copy->transform().SetParent(&transform(), true);
        if (scaleUp) copy->transform().SetLocalScale(glm::vec3(5));
        if (VisualFX* v = copy->GetComponent<VisualFX>()) m_thrustFX.emplace_back(v);
    };
    for (const auto& r : m_podsWithBigFX) mount(r, fx->m_thrustFXModel, true);
    for (const auto& r : m_podsWithSmallFX) mount(r, fx->m_thrustMiniFXModel, false);
}

void SpaceshipPod::SetVisible(bool visible) {
    m_visible = visible;
    for (const auto& r : MeshRenderers)
        if (r) r->SetEnabled(visible);
    for (const auto& h : m_hideables)
        if (h) h->SetActive(visible);
}

void SpaceshipPod::SetActive(bool active) {
    for (const auto& fx : m_thrustFX) {
        if (!fx) continue;
        if (active)
            fx->Play();
        else
            fx->Stop();
    }
}

void SpaceshipPod::Detach() {
    transform().SetParent(nullptr, true);
    glm::vec3 velocity = OperateManager::SpaceshipMaster
                             ? OperateManager::SpaceshipMaster->Velocity()
                             : glm::vec3(0);
    // The camera looks along +z from in front of the rocket: a piece must never drift toward it
    // (a rocket pulled toward a nearer planet moves that way), or it can fill the whole view.
    velocity.z = std::max(velocity.z, 0.0f);
    std::vector<DroppedPiece*> fresh;
    for (const auto& r : MeshRenderers) {
        if (!r) continue;
        vx::GameObject& piece = r->gameObject();
        piece.transform().SetParent(nullptr, true);
        if (!piece.GetComponent<DroppedPiece>()) fresh.push_back(piece.AddComponent<DroppedPiece>());
        auto* body = piece.GetComponent<vx::Rigidbody>();
        if (!body) body = piece.AddComponent<vx::Rigidbody>();
        body->SetDrag(1);
        body->SetUseGravity(false);
        body->SetDecorativeTurn(true);  // its tumbling is only seen
        body->SetVelocity(velocity);
        // Draws in this order: two for the push, three for the spin.
        const float u1 = vx::TrueRandom::Value(), u2 = vx::TrueRandom::Value();
        const float u3 = vx::TrueRandom::Value(), u4 = vx::TrueRandom::Value();
        const float u5 = vx::TrueRandom::Value();
        // Sideways either way, and away from the camera in depth.
        body->AddForce(glm::vec3((u1 - 0.5f) * 250.0f, 0, u2 * 125.0f),
                       vx::ForceMode::Acceleration);
        body->AddTorque(glm::vec3((u3 - 0.5f) * 150.0f, (u4 - 0.5f) * 150.0f, (u5 - 0.5f) * 150.0f),
                        vx::ForceMode::Acceleration);
    }
    DroppedPiece::Together(fresh);
}
