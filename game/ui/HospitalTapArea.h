#pragma once
// The hospital's tap area: an invisible control kept over the hospital at the launch tower that
// opens the hospital popup. It takes taps only while the hospital itself is shown, so a hidden
// hospital cannot be tapped through the empty pad.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class RectTransform;
}
class BetterButton;

class HospitalTapArea : public vx::Component {
  public:
    // The hospital's middle, above its own origin, in its local units.
    static constexpr float kCentreHeight = 0.9f;
    // Half its width in world units, for the size of the area on screen.
    static constexpr float kHalfWidth = 1.4f;

    void Awake() override;
    void LateUpdate() override;

  private:
    void Follow();

    vx::Ref<vx::RectTransform> m_rect;
    vx::Ref<BetterButton> m_button;
};
