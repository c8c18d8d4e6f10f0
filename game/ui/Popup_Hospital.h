#pragma once
// The hospital at the launch tower: a rewarded video activates it, and 30 astronauts board.

#include "game/ui/Popup.h"

class Popup_Hospital : public Popup {
  public:
    void Open() override;
    // The reward button.
    void WatchAd();
    void OnAdSuccess();
    void OnAdFailed();

  private:
    bool m_activated = false;
};
