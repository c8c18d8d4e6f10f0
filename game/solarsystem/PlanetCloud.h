#pragma once
// Turns one cloud layer of a planet model a little every frame about a random axis.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "game/solarsystem/DecorativeMotion.h"

class PlanetCloud : public DecorationComponent {
  public:
    float m_maxRotateSpeed = 0.2f;  // degrees per frame, per axis (setting)
    glm::vec3 m_cloudRotateSpeed{0};

    void Start() override;
    void Update() override;

  private:
    // The turn is a function of the frames since the first one.
    long long m_startFrame = 0;
    glm::quat m_startRotation{1, 0, 0, 0};
    DecorativeMotion m_motion;
};
