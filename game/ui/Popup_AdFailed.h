#pragma once
// The notice that a rewarded video did not pay. It closes through its close control.

#include "game/ui/Popup.h"

class Popup_AdFailed : public Popup {};
