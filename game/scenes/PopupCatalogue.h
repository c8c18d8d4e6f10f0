#pragma once
// Every popup of the game and the screen it opens on (scene data of the popups: their cards,
// contents, buttons and clips). A screen builds its popups into its popup node; see PopupBuilder.h
// for how a new popup is added.

#include "game/ui/Popup.h"

namespace vx {
class Transform;
}

// Builds every popup of that screen, in the catalogue's order, under its popup node.
void BuildPopupsOf(Popup::Parent screen, vx::Transform* popupNode);
