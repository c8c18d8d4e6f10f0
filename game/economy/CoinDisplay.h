#pragma once
// The coin balance of the top bar, gliding to each new value, with the income per hour under it;
// it shakes when a payment is refused.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/localization/Formatting.h"

namespace vx {
class AnimationPlayer;
class Text;
}  // namespace vx

class CoinDisplay : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_resourceText;
    vx::Ref<vx::Text> m_resourcePerHourText;
    vx::Ref<vx::AnimationPlayer> m_animation;  // plays its default clip on a refusal

    void UpdateIncomePerHour();
    float ShownCount() const { return m_count; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void ShowCount();

    float m_count = 0;
    AbbreviatedNumberText m_countText;
    vx::Subscription m_notEnoughSub;
    vx::Subscription m_incomeSub;
};
