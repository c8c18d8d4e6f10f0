#pragma once
// The sounds of the screens, synthesized once per process: the soft click and pop of a button,
// the chime of a finished pod and the jingle of collected coins.

#include "game/audio/AudioClipData.h"

struct ScreenSounds {
    AudioClipData ButtonDown;
    AudioClipData ButtonUp;
    AudioClipData PodPurchased;
    AudioClipData CoinsCollected;

    // Built on first use and shared.
    static const ScreenSounds& Get();
};
