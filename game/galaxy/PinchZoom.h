#pragma once
// Two fingers pinching on the map zoom the galaxy camera toward the pinched point (the desktop's
// mouse wheel plays such a pinch).

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class GalaxyCamera;

class PinchZoom : public vx::Component {
  public:
    static inline vx::Event<> OnZoom;

    bool Zooming = false;
    bool m_canZoom = true;

    void SetEnabled(bool enabled) { m_canZoom = enabled; }

    void Start() override;
    void Update() override;

  private:
    vx::Ref<GalaxyCamera> m_camera;
};
