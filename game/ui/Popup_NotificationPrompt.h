#pragma once
// Asks whether the game may send notifications.

#include "game/ui/Popup.h"

class Popup_NotificationPrompt : public Popup {
  public:
    // Button actions.
    void Accept();
    void Decline();
};
