#pragma once
// A background star; it is moved back above the view when the camera has climbed past it, so a
// few hundred stars fill the whole climb.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/frame/LFSRState.h"

class BackgroundStarObject : public vx::Component {
  public:
    // Settings.
    glm::vec2 m_scaleMinMax{0.3f, 0.8f};
    float m_poolingOffset = 400;
    std::vector<vx::Ref<vx::GameObject>> m_stars;  // look variants, one shown

    void Initialize(LFSRState random, int starRand);

    void Update() override;

  private:
    float m_boundCheckTimer = 0;
};
