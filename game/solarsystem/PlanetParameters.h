#pragma once
// Sits on every planet model: the colour its atmosphere shell is given wherever the model is
// shown (a landable planet, the home planet, a backdrop planet).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class PlanetParameters : public vx::Component {
  public:
    glm::vec4 m_atmosphereColor{1.0f};
};
