#pragma once
// The voyager's message: a rewarded video turns on the voyager income. Its reward button
// flickers to catch the eye.

#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

class Popup_VoyagerMessage : public Popup {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_contentEnabled;
    vx::Ref<vx::GameObject> m_contentDoubled;
    std::vector<vx::Ref<vx::GameObject>> m_buttonHighlightObjects;

    void Start() override;
    // The reward button.
    void WatchTransmission();
    void OnAdSuccess();
    void OnAdFailed();

  private:
    vx::Sequence ButtonFlickerSequence();
};
