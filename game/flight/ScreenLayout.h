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
// The landing bonus rises this far above the rocket, plus half its height.
inline constexpr float kLandingBonusAbove = 140.0f + 75.0f;

// The canvas y (origin at the centre, y up) of a line that far below the top edge.
inline float CanvasYBelowTop(float reserve) {
    return vx::Canvas::Size().y * 0.5f - reserve;
}
// The same line as a viewport height (0 at the bottom, 1 at the top).
inline float ViewportYBelowTop(float reserve) {
    const float h = vx::Canvas::Size().y;
    return h > 0 ? 1.0f - reserve / h : 1.0f;
}

}  // namespace ScreenLayout
