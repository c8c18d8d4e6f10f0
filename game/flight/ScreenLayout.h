#pragma once
// Where the flight screen's fixed texts sit, for the camera and the labels that follow the rocket
// so that neither covers them. The texts hang from the top of the screen, so these are canvas
// units measured down from the top edge (the canvas is 1080 wide and as tall as the screen's
// shape makes it: 1920 on 9:16, 1440 on 3:4, 2400 on 9:20).

#include "engine/ui/Canvas.h"

namespace ScreenLayout {

// In flight: the total score and its caption, and a margin.
inline constexpr float kScoreReserve = 576.0f;
// After the last pod and at the game over: the score, the best score, the new-record notice and
// the flight's earnings pill below them, and a margin.
inline constexpr float kResultsReserve = 910.0f;
// On the launch pad: the best score and "tap to start" below it, and a margin.
inline constexpr float kPadTextReserve = 792.0f;
// On the launch pad: the shop (the capsules button over the galaxy button in the middle, with its
// badge) and a margin, measured up from the bottom edge.
inline constexpr float kShopReserve = 700.0f;
// Where the screen is too short for the rocket between the pad's texts and the shop (3:4), it
// stands beside the shop's middle column instead, this far right of the centre (the astronaut
// button stands as far left).
inline constexpr float kPadRocketBeside = 320.0f;
inline constexpr float kPadRocketRoom = 300.0f;
inline bool PadRocketFitsAboveShop() {
    return vx::Canvas::Size().y - kPadTextReserve - kShopReserve >= kPadRocketRoom;
}
// The landing bonus rises this far above the rocket, plus half its height.
inline constexpr float kLandingBonusAbove = 140.0f + 75.0f;
// At the game over: the card along the bottom edge (with the flight's picture in it) and a
// margin, measured up from the bottom edge.
inline constexpr float kGameOverPanelReserve = 390.0f;
// Height the landed rocket and the landing bonus above it need between the results and the card;
// on a shorter band (3:4) the bonus sits beside the rocket instead.
inline constexpr float kLandedRocketRoom = 140.0f;

// The height between the results and the game-over card.
inline float ResultsBand() {
    return vx::Canvas::Size().y - kResultsReserve - kGameOverPanelReserve;
}
inline bool LandingBonusFitsAbove() {
    return ResultsBand() >= kLandingBonusAbove + kLandedRocketRoom;
}

// The canvas y (origin at the centre, y up) of a line that far below the top edge.
inline float CanvasYBelowTop(float reserve) {
    return vx::Canvas::Size().y * 0.5f - reserve;
}
// The same line as a viewport height (0 at the bottom, 1 at the top).
inline float ViewportYBelowTop(float reserve) {
    const float h = vx::Canvas::Size().y;
    return h > 0 ? 1.0f - reserve / h : 1.0f;
}
// A line that far above the bottom edge, as a canvas y and as a viewport height.
inline float CanvasYAboveBottom(float reserve) {
    return reserve - vx::Canvas::Size().y * 0.5f;
}
inline float ViewportYAboveBottom(float reserve) {
    const float h = vx::Canvas::Size().y;
    return h > 0 ? reserve / h : 0.0f;
}

}  // namespace ScreenLayout
