#pragma once
// Turns one cloud layer of a planet model a little every frame about a random axis.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class PlanetCloud : public vx::Component {
  public:
    float m_maxRotateSpeed = 0.2f;  // degrees per frame, per axis (setting)
    glm::vec3 m_cloudRotateSpeed{0};

    void Start() override;
    void Update() override;
};
