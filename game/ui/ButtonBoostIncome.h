#pragma once
// The galaxy screen's income-boost button: opens the double-income offer and shows the time left
// while the boost runs; a glow draws the eye to it while no boost runs.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace vx {
class ParticleSystem;
class Text;
}  // namespace vx

class ButtonBoostIncome : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_timerText;
    vx::Ref<vx::GameObject> m_timerContent;
    vx::Ref<vx::ParticleSystem> m_particleHighlight;

    void OpenBoostPopup();
    void SetTimerEnabled(bool enabled);
    void StopParticle();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // Kept from the first wake to the end, so a hidden button still follows the boost.
    vx::Subscription m_timerShownSub;
};
