#pragma once
// The home planet the rocket starts from: shows the theme's home planet model with its
// atmosphere and fires a short ignition blast at launch.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class VisualFX;
namespace vx {
class MeshRenderer;
}

class OriginPlanet : public vx::Component {
  public:
    // Settings.
    vx::Ref<vx::GameObject> m_parent;  // the model is hung here
    vx::Ref<vx::MeshRenderer> m_atmosphere;

    // Called by the planet manager while it places the planets.
    void Initialize();
    void OnLaunch();

    VisualFX* IgnitionFX() const { return m_ignitionFX.Get(); }
    // Seconds the ignition blast burns.
    static constexpr float kIgnitionSeconds = 2.0f;

  private:
    vx::Sequence Ignition();
    vx::Ref<VisualFX> m_ignitionFX;
};
