#pragma once
// The rocket's look in flight: its trail, the boost effects of the three best ranks, and the
// touchdown and explosion effects. Sits on the rocket model beside Vesselship.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "game/flight/BoostRankValue.h"

class VisualFX;
class Vesselship;
namespace vx {
class TrailRenderer;
}

class SpaceshipFX : public vx::Component {
public:
    // Settings.
    vx::Ref<vx::TrailRenderer> m_trail;
    vx::Prefab m_thrustFXModel;      // mounted per pod under the big engines
    vx::Prefab m_thrustMiniFXModel;  // and under the small ones
    vx::Prefab m_explosionFXModel;
    vx::Prefab m_landFXModel;
    vx::Prefab m_boostFXGreatModel;
    vx::Prefab m_boostFXPerfectModel;
    vx::Prefab m_boostFXInsaneModel;

    void Initialize();
    void OnLaunched() {}
    void OnLandedPlanet();
    void OnExploded();
    void UpdateFXPositions();
    void OnStartBoost(BoostRankValue::RankValue rank);
    void OnBoostCompleted();
    void OnEndBoost() {}

    VisualFX* ExplosionFX() const;
    VisualFX* LandFX() const;
    VisualFX* BoostFX(BoostRankValue::RankValue rank) const;  // none for Good and OK

private:
    vx::Ref<VisualFX> m_explosionFX;
    vx::Ref<VisualFX> m_landFX;
    vx::Ref<VisualFX> m_boostFXGreat;
    vx::Ref<VisualFX> m_boostFXPerfect;
    vx::Ref<VisualFX> m_boostFXInsane;
    vx::Ref<Vesselship> m_spaceship;
};
