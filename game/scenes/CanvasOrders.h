#pragma once
// The draw order of every interface canvas the game makes, lowest drawn first (and hit last). One
// list, so a new canvas is placed against all the others. The desktop host's video canvas sits at
// 1000, over everything.

namespace CanvasOrder {
// A scene's own controls (the galaxy's title and buttons, the check scene), under the shared layer.
inline constexpr int Scene = 0;
// The red tint of an explosion, under the flight screen.
inline constexpr int Death = 5;
// The in-flight screen: tap button, shop, boost meter, score, game-over panel, its popups.
inline constexpr int Ingame = 10;
// The shared layer over both: top bar, notices, popups that open anywhere, pause page, fade.
inline constexpr int Generic = 20;
// Achievement unlock toasts, over everything the player may be looking at.
inline constexpr int Toasts = 30;
// The developers' cheat panel and log of a --cheats run, reachable over any popup.
inline constexpr int Cheats = 40;
}  // namespace CanvasOrder
