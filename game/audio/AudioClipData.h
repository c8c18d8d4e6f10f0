#pragma once
// One playable sound: a clip with its volume, pitch and looping.

#include <memory>

#include "engine/audio/AudioClip.h"

struct AudioClipData {
    std::shared_ptr<const vx::AudioClip> Clip;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;

    bool IsValid() const { return Clip != nullptr; }
};
