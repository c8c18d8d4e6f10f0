/*
 * Dresses one star of the galaxy map from its saved record, then handles its taps, the ship's
 * arrival and a short landing burst. Initialize copies the record into SolarSystem, and its Status
 * decides through IsDiscovered whether the planet model shows, where a tap goes and whether the
 * ship can land. Selection and landing are handed to GalaxySolarSystemManager, while undiscovered
 * taps go out as an event. StarLandFX animates the burst by itself once Play starts it.
 */
#include "game/galaxy/GalaxySolarSystemStar.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxyRings.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/frame/RandomUtils.h"

namespace {

void Tint(vx::GameObject* root, const glm::vec4& color) {
    if (!root) return;
    for (vx::MeshRenderer* mr : root->GetComponentsInChildren<vx::MeshRenderer>(true))
        mr->color = glm::vec4(glm::vec3(color), mr->color.a);
}

}  // namespace

void GalaxySolarSystemStar::Awake() {
    m_collider = GetComponent<vx::CapsuleCollider>();
}

// The stream arrives by value, so the draws here leave the caller's copy where it was. Star scale,
// model scale and colour are drawn in that order, and swapping them or adding a draw in between
// changes the look of the same seed. The scales are drawn even when their object is missing, which
// keeps the colour the same.
void GalaxySolarSystemStar::Initialize(const GameSave::SolarSystemData& data, LFSRState random) {
    SolarSystem = data;
    float s = RandomUtils::Range(random, m_starScaleMinMax.x, m_starScaleMinMax.y);
    if (m_star) m_star->transform().SetLocalScale(glm::vec3(s));
    s = RandomUtils::Range(random, m_solarSystemScaleMinMax.x, m_solarSystemScaleMinMax.y);
    if (m_solarSystem) m_solarSystem->transform().SetLocalScale(glm::vec3(s));
    const float t = RandomUtils::Range(random, 0.0f, 1.0f);
    m_color = m_starColor.Evaluate(t);
    Tint(m_star.Get(), m_color);
    // The planets' model keeps its own colours; only the star's light tints it.
    if (m_solarSystem)
        for (vx::MeshRenderer* mr : m_solarSystem->GetComponentsInChildren<vx::MeshRenderer>(true))
            mr->color = glm::vec4(glm::vec3(mr->color) * glm::mix(glm::vec3(1), glm::vec3(m_color) * 0.8f, 0.5f), mr->color.a);
    if (GalaxyRings* rings = GalaxySolarSystemManager::Rings())
        if (rings->m_planetParent) transform().SetParent(&rings->m_planetParent->transform(), true);
    ShowModel(IsDiscovered());
    OnInitialized(this);
}

void GalaxySolarSystemStar::Start() {
    if (!m_collider) m_collider = GetComponent<vx::CapsuleCollider>();
    // Every star draws from the same fresh stream, so all of them turn at one speed.
    LFSRState state(Constants::CurrentSeed);
    m_solarSystemRotationSpeed = RandomUtils::Range(state, m_solarSystemRotationSpeedMinMax.x,
                                                    m_solarSystemRotationSpeedMinMax.y);
}

void GalaxySolarSystemStar::Update() {
    if (m_solarSystem && m_solarSystem->ActiveSelf())
        m_solarSystem->transform().Rotate({0, vx::Time::DeltaTime() * m_solarSystemRotationSpeed, 0});
}

void GalaxySolarSystemStar::ShowModel(bool shown) {
    if (m_solarSystem && m_solarSystem->ActiveSelf() != shown) m_solarSystem->SetActive(shown);
}

void GalaxySolarSystemStar::OnSelect() {
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    if (!manager || manager->GalaxyShipFlying) return;
    if (!IsDiscovered()) {
        OnUndiscoveredSelected(&transform());
        return;
    }
    manager->SelectSolarSystem(this);
}

void GalaxySolarSystemStar::OnLaunch() {
    if (!m_collider) return;
    m_collider->SetRadius(0.05f);
    m_collider->SetHeight(0);
    m_collider->SetCenter(glm::vec3(0));
}

// Marks this star's own copy of the record; from then on a tap selects the star and OnTriggerEnter
// ignores the ship.
void GalaxySolarSystemStar::Unlock() {
    if (!IsDiscovered()) SolarSystem.Status = GameSave::SolarSystemData::Discovered;
    ShowModel(true);
}

void GalaxySolarSystemStar::PlayLandFX() {
    if (m_landFX) m_landFX->Play();
}

void GalaxySolarSystemStar::OnTriggerEnter(vx::Collider& other) {
    if (other.gameObject().Tag() != "Player") return;
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    // The ship sets off from the current star, so touching that star's trigger must not count as
    // an arrival.
    if (!manager || manager->CurrentSolarSystem.Get() == this) return;
    // Only a new solar system can be founded: a pass through a known one would count it again
    // and give it a second place in the discovery order.
    if (IsDiscovered()) return;
    PlayLandFX();
    manager->OnLanded(this);
}

void StarLandFX::Play() {
    m_t = 0;
    gameObject().SetActive(true);
}

void StarLandFX::Update() {
    if (m_t < 0) return;
    // The floor of 0.01 keeps a zero m_seconds from dividing by zero.
    m_t += vx::Time::DeltaTime() / std::max(0.01f, m_seconds);
    const float t = std::min(1.0f, m_t);
    // Eases out: the ring grows fast, then slows. With m_maxScale 3.2, t = 0.5 gives 0.3 + 2.9 *
    // 0.75 = 2.475 while alpha is down to 0.5.
    transform().SetLocalScale(glm::vec3(0.3f + (m_maxScale - 0.3f) * (1 - (1 - t) * (1 - t))));
    for (vx::MeshRenderer* mr : gameObject().GetComponentsInChildren<vx::MeshRenderer>(true))
        mr->color.a = 1 - t;
    if (t >= 1) {
        m_t = -1;
        gameObject().SetActive(false);
    }
}
