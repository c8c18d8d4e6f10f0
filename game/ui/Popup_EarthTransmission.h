#pragma once
// The income boost: a rewarded video doubles the income for a while; the popup counts down the
// boost that runs.

#include <optional>

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

namespace vx {
class Text;
}

class Popup_EarthTransmission : public Popup {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_contentEnabled;   // while double income runs
    vx::Ref<vx::GameObject> m_contentDisabled;  // while it does not
    vx::Ref<vx::GameObject> m_contentDoubled;   // after a paid video
    vx::Ref<vx::Text> m_timeText;

    void Open() override;
    void Update() override;
    // The reward button.
    void WatchTransmission();
    void OnAdSuccess();
    void OnAdFailed();

  private:
    std::optional<float> m_shownSeconds;  // the time the label shows
};
