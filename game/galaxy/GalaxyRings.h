#pragma once
// The turning node that carries every star of the map. It turns slowly and comes back at the
// angle it had when the player last entered a solar system.

#include "engine/core/GameObject.h"

class GalaxyRings : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_planetParent;
    float m_planetRotationSpeed = 1.2f;  // degrees per second
    bool m_rotate = true;

    float Angle() const;
    void Initialize();
    void OnEnterSolarSystem();
    void StopRotation() { m_rotate = false; }

    void Update() override;
};
