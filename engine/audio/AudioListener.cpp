/*
 * Stores the clamped master volume; NaN, which std::clamp would pass through, becomes 1.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace vx {

void AudioListener::SetVolume(float volume) {
    s_volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace vx
