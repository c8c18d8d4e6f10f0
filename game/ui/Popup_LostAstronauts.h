#pragma once
// After an explosion with many astronauts aboard: a rewarded video keeps them for the next
// flight.

#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

namespace vx {
class Text;
}

class Popup_LostAstronauts : public Popup {
  public:
    // Scene data.
    std::vector<vx::Ref<vx::Text>> m_amountTexts;
    vx::Ref<vx::GameObject> m_contentDefault;
    vx::Ref<vx::GameObject> m_contentSaved;

    void Initialize();
    // Shows the number aboard as it is now, even when the opener did not initialise it.
    void Open() override;
    // Button actions.
    void Save();
    void Accept();
    void OnAdSuccess();
    void OnAdFailed();
};
