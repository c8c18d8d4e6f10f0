/*
 * Creates the rocket's effects once and then moves and plays those same copies as the flight goes
 * on. Initialize must come first, because it finds the Vesselship whose bounds place the effects
 * and fills the references that the other methods use. The boost effects hang under the rocket,
 * while the landing and explosion effects are loose in the world and are placed just before they
 * play. A missing model leaves its reference empty, and that effect is skipped.
 */
#include "game/flight/SpaceshipFX.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "game/flight/Vesselship.h"
#include "game/solarsystem/VisualFX.h"

namespace {

// A copy of an effect model at a point; loose in the world unless a parent is given, in which
// case it keeps its model's own rotation and hangs under the parent.
vx::Ref<VisualFX> Spawn(const vx::Prefab& model, const glm::vec3& position, vx::Transform* parent,
                        bool keepModelRotation) {
    if (!model) return {};
    vx::GameObject* go = vx::Instantiate(model, nullptr);
    if (!go) return {};
    // Placed in world space before it gets a parent; SetParent then keeps that placement.
    go->transform().SetPosition(position);
    if (!keepModelRotation) go->transform().SetRotation(glm::quat(1, 0, 0, 0));
    if (parent) go->transform().SetParent(parent, true);
    return vx::Ref<VisualFX>(go->GetComponent<VisualFX>());
}

void MoveTo(const vx::Ref<VisualFX>& fx, const glm::vec3& p) {
    if (fx) fx->transform().SetPosition(p);
}

}  // namespace

// Expects the rocket to stand on the pad already, as the trail and boost effects are put at its
// current bottom.
void SpaceshipFX::Initialize() {
    m_spaceship = vx::Ref<Vesselship>(GetComponent<Vesselship>());
    const glm::vec3 here = transform().Position();
    if (m_spaceship && m_trail) {
        m_trail->transform().SetPosition(m_spaceship->GetBoundsBottom());
        m_trail->Clear();  // no streak from where the model was built to the pad
    }
    m_explosionFX = Spawn(m_explosionFXModel, here, nullptr, false);
    m_landFX = Spawn(m_landFXModel, here, nullptr, false);
    m_boostFXGreat = Spawn(m_boostFXGreatModel, here, &transform(), true);
    m_boostFXPerfect = Spawn(m_boostFXPerfectModel, here, &transform(), true);
    m_boostFXInsane = Spawn(m_boostFXInsaneModel, here, &transform(), true);
    UpdateFXPositions();
}

// The boost effects keep their offset to the rocket by themselves, but the bottom of its bounds
// can shift as pods go, so they are placed again before a boost plays.
void SpaceshipFX::UpdateFXPositions() {
    if (!m_spaceship) return;
    const glm::vec3 bottom = m_spaceship->GetBoundsBottom();
    if (m_trail) m_trail->transform().SetPosition(bottom);
    MoveTo(m_boostFXGreat, bottom);
    MoveTo(m_boostFXPerfect, bottom);
    MoveTo(m_boostFXInsane, bottom);
}

void SpaceshipFX::OnStartBoost(BoostRankValue::RankValue rank) {
    UpdateFXPositions();
    if (VisualFX* fx = BoostFX(rank)) fx->Play();
}

void SpaceshipFX::OnBoostCompleted() {
    // The rank of the boost is not kept, so all three are stopped.
    for (VisualFX* fx : {m_boostFXGreat.Get(), m_boostFXPerfect.Get(), m_boostFXInsane.Get()})
        if (fx) fx->Stop();
}

void SpaceshipFX::OnLandedPlanet() {
    // Detached so the trail stays where it was flown and does not turn with the planet the rocket
    // is about to be parented to.
    if (m_trail) m_trail->transform().SetParent(nullptr, true);
    if (m_landFX && m_spaceship) {
        m_landFX->transform().SetPosition(m_spaceship->GetBoundsBottom());
        // Takes the rocket's rotation at this moment; the effect is not parented and does not
        // follow later turns.
        m_landFX->transform().SetRotation(m_spaceship->transform().Rotation());
        m_landFX->Play();
    }
}

void SpaceshipFX::OnExploded() {
    if (m_explosionFX && m_spaceship) {
        m_explosionFX->transform().SetPosition(m_spaceship->GetBoundsCenter());
        m_explosionFX->Play();
    }
}

VisualFX* SpaceshipFX::ExplosionFX() const {
    return m_explosionFX.Get();
}
VisualFX* SpaceshipFX::LandFX() const {
    return m_landFX.Get();
}

// Gives null for the other ranks as well as for a missing effect, so callers test the pointer
// before playing it.
VisualFX* SpaceshipFX::BoostFX(BoostRankValue::RankValue rank) const {
    switch (rank) {
        case BoostRankValue::RankValue::Insane:
            return m_boostFXInsane.Get();
        case BoostRankValue::RankValue::Perfect:
            return m_boostFXPerfect.Get();
        case BoostRankValue::RankValue::Great:
            return m_boostFXGreat.Get();
        default:
            return nullptr;
    }
}
