#pragma once
// The back key's default action outside a flight. It shows nothing: opening only writes to the
// log, so the stack gains an invisible entry that the next back press removes.

#include "game/ui/Popup.h"

class Popup_QuitDialog : public Popup {
  public:
    void Open() override;
    // Button actions.
    void Cancel();
    void Quit() {}
};
