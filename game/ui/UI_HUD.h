#pragma once
// The top bar of the shared screen (balance, rank, population), shown and hidden with clips.

#include "engine/core/Component.h"
#include "game/widgets/ShownByClips.h"

class UI_HUD : public vx::Component, public ShownByClips {};
