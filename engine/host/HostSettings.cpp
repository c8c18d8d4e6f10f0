/*
 * Bounds the video length and restores the default settings.
 */
#include "engine/host/HostSettings.h"

#include <algorithm>
#include <cmath>

namespace vx {

float HostSettings::EffectiveVideoSeconds() {
    const float s = VideoSeconds;
    // NaN needs its own test, since s < 0 is false for it.
    if (std::isnan(s) || s < 0) return 0.0f;
    return std::min(s, 3600.0f);
}

void HostSettings::Reset() {
    // Keep in step with the initialisers in the header.
    VideoSeconds = 5.0f;
    VideoFail = false;
    ShowInterstitials = false;
    InterstitialSeconds = 1.5f;
    InterstitialMinGapSeconds = 60.0f;
}

}  // namespace vx
