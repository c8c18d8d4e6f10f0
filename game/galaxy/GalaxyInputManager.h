#pragma once
// Taps on the galaxy map: the object under the tap, found by a ray from the camera; a star is
// selected, anything else is ignored.

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class GalaxyInputManager : public vx::SingletonBehaviour<GalaxyInputManager> {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void OnClick(glm::vec2 screen);

  private:
    vx::Subscription m_clickSub;
};
