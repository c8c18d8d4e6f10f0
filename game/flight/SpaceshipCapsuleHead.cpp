/*
 * Dresses the capsule for the stages of a flight by showing and hiding its base, shield and feet.
 * Awake records the renderers in the standing look and then switches to the flight look; the last
 * boost throws the shield off as a free body, and landing opens the feet. The parts are optional:
 * an empty reference is skipped.
 */
#include "game/flight/SpaceshipCapsuleHead.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/MeshRenderer.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"

namespace {
void Show(const vx::Ref<vx::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void ShowShield(const vx::Ref<vx::Rigidbody>& shield, bool shown) {
    if (shield) shield->gameObject().SetActive(shown);
}
}  // namespace

void SpaceshipCapsuleHead::Awake() {
    // The renderers are counted as the capsule stands on a planet (base and feet, no shield),
    // so its bounds do not change when the shield is shed; then it is dressed for flight.
    Show(m_feet, true);
    ShowShield(m_shield, false);
    Show(m_base, true);
    // Cleared first, so a repeated Awake does not list a renderer twice.
    MeshRenderers.clear();
    for (vx::MeshRenderer* r : gameObject().GetComponentsInChildren<vx::MeshRenderer>())
        MeshRenderers.emplace_back(r);
    Show(m_base, false);
    ShowShield(m_shield, true);
    Show(m_feet, false);
    InstantiateThrustParticle();
}

void SpaceshipCapsuleHead::Initialize() {
    Collider = vx::Ref<vx::Collider>(gameObject().GetComponent<vx::Collider>());
}

void SpaceshipCapsuleHead::SetPopupState() {
    Show(m_base, true);
    Show(m_feet, true);
    ShowShield(m_shield, false);
}

void SpaceshipCapsuleHead::OnLand() {
    Show(m_feet, true);
}

void SpaceshipCapsuleHead::OnLastBoostUsed() {
    Show(m_base, true);
    vx::Rigidbody* shield = m_shield.Get();
    if (!shield) return;
    // The shield has to leave its kinematic state first, since a kinematic body ignores velocity
    // and forces.
    shield->SetIsKinematic(false);
    // Starts with the rocket's own velocity, so the pushes below move it relative to the rocket
    // instead of leaving it behind at once.
    if (OperateManager::SpaceshipMaster)
        shield->SetVelocity(OperateManager::SpaceshipMaster->Velocity());
    shield->AddForce(glm::vec3(-200, 0, 0), vx::ForceMode::Force);
    shield->AddForce(transform().Forward() * 100.0f, vx::ForceMode::Force);
    // Separate statements fix the order of the draws, which function arguments would leave
    // unspecified.
    const float u1 = vx::TrueRandom::Value(), u2 = vx::TrueRandom::Value();
    const float u3 = vx::TrueRandom::Value();
    shield->AddTorque(glm::vec3(u1, u2, u3) * 300.0f, vx::ForceMode::Force);
    // Let go with its world placement kept, so it no longer follows the rocket's transform.
    shield->transform().SetParent(nullptr, true);
}
