#pragma once
// How to play, opened by its button; it closes through its close control.

#include "game/ui/Popup.h"

class Popup_Help : public Popup {};
