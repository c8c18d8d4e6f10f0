/*
 * Eases from 0.05 to 1 as ignition progresses from 0 to 1, so lift-off starts with a small push
 * rather than none.
 */
#include "game/flight/RocketSettings.h"

namespace RocketSettings {

vx::AnimationCurve IgnitionRotateCurve() {
    return vx::AnimationCurve::EaseInOut(0, 0.05f, 1, 1);
}

}  // namespace RocketSettings
