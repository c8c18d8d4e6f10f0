#pragma once
// The galaxy ship: shown at the current star one second after the launch button, pushed off in a
// random heading, then pulled toward the nearest undiscovered star while its own thrust fades and
// drag builds up, until it drifts into that star's trigger. A ship that has not arrived after a
// minute is steered straight at the nearest undiscovered star.

#include "engine/core/GameObject.h"

namespace vx {
class Rigidbody;
}
class GalaxySpaceshipSFX;
class StarLandFX;

class GalaxySpaceship : public vx::Component {
  public:
    static constexpr float kSteerAfterSeconds = 60.0f;

    // Scene data.
    float m_launchForce = 150.0f;
    float m_flyForce = 0.6f;
    float m_gravityForce = 0.6f;
    float m_steerSpeed = 4.0f;
    vx::Ref<vx::GameObject> m_rotateNode;
    vx::Ref<StarLandFX> m_launchFX;

    float FlightSeconds() const { return m_flightSeconds; }
    bool Flying() const { return m_flying; }
    bool Steering() const { return m_flying && m_flightSeconds >= kSteerAfterSeconds; }

    void SetPosition(const glm::vec3& position);
    void Launch();
    // Launch along a chosen heading in degrees (tests and replays; Launch draws it at random).
    void LaunchWithHeading(float degrees);
    void Land();

    void Awake() override;
    void FixedUpdate() override;

  private:
    vx::Sequence LaunchSequence();

    vx::Ref<vx::Rigidbody> m_rb;
    vx::Ref<GalaxySpaceshipSFX> m_sfx;
    bool m_flying = false;
    float m_flightSeconds = 0;
};
