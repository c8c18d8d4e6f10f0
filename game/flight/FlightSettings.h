#pragma once
// The tuned values of the flight's controllers and boost meter, in one place for a designer.

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "game/flight/BoostRankValue.h"

namespace FlightSettings {

// The five rank entries, strictest first, with their thresholds, shakes and colours.
BoostRankValues BoostValues();
// Used fraction of the reference window → boost force factor (× 550).
vx::AnimationCurve BoostCurve();
// The ring's colours over the remaining fraction of the window (1 full … 0 empty).
vx::Gradient MeterBackground();
vx::Gradient MeterFill();

// The drag threshold of the scene-wide pointer tracker, pixels at 96 dpi.
inline constexpr float DragThreshold = 15.0f;
// How fast the boost meter glides after the burning pod (fraction per second).
inline constexpr float MeterMoveSpeed = 12.0f;

}  // namespace FlightSettings
