#pragma once
// One solar system on the galaxy map: a glowing star that faces the camera, the model of its
// planets (shown once discovered, turning slowly), a tap and landing trigger, and the burst
// played when it is selected or reached.

#include <glm/glm.hpp>

#include "engine/animation/Gradient.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/frame/GameSave.h"
#include "game/frame/LFSRState.h"

namespace vx {
class CapsuleCollider;
}
class StarLandFX;

class GalaxySolarSystemStar : public vx::Component {
  public:
    enum class Status { Undiscovered = 0, Discovered = 1 };

    // A star placed and dressed from its record: the galaxy screen gives it its label.
    static inline vx::Event<GalaxySolarSystemStar*> OnInitialized;
    // An undiscovered star was tapped: the galaxy screen shows its hint over it.
    static inline vx::Event<vx::Transform*> OnUndiscoveredSelected;

    int Seed = 0;
    GameSave::SolarSystemData SolarSystem;

    // Scene data.
    glm::vec2 m_starScaleMinMax{0.35f, 0.6f};
    glm::vec2 m_solarSystemScaleMinMax{0.45f, 0.6f};
    vx::Ref<vx::GameObject> m_star;
    vx::Ref<vx::GameObject> m_solarSystem;
    vx::Gradient m_starColor;
    glm::vec2 m_solarSystemRotationSpeedMinMax{12.0f, 24.0f};
    vx::Ref<StarLandFX> m_landFX;
    // The trigger's size before a launch shrinks it (a generous tap target).
    float m_tapRadius = 0.6f;
    float m_tapHeight = 1.4f;

    float RotationSpeed() const { return m_solarSystemRotationSpeed; }
    bool IsDiscovered() const { return SolarSystem.Status == GameSave::SolarSystemData::Discovered; }
    // The star body's colour as drawn from the gradient.
    glm::vec4 StarColor() const { return m_color; }

    void Initialize(const GameSave::SolarSystemData& data, LFSRState random);
    void SetSeed(int seed) { Seed = seed; }
    // A tap on the star (the map's input).
    void OnSelect();
    // The galaxy ship is leaving: only a close pass reaches the trigger now.
    void OnLaunch();
    void Unlock();
    void PlayLandFX();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vx::Collider& other) override;

  private:
    void ShowModel(bool shown);

    vx::Ref<vx::CapsuleCollider> m_collider;
    float m_solarSystemRotationSpeed = 0;
    glm::vec4 m_color{1};
};

// A ring of light that widens and fades where a star is selected or reached.
class StarLandFX : public vx::Component {
  public:
    float m_seconds = 0.7f;
    float m_maxScale = 3.2f;
    void Play();
    void Update() override;

  private:
    float m_t = -1;
};
