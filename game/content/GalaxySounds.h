#pragma once
// The galaxy ship's synthesized sounds.

#include "game/audio/AudioClipData.h"

namespace GalaxySounds {
AudioClipData Flying();  // a soft, looping hum of the engine
AudioClipData Launch();  // a rising whoosh
AudioClipData Land();    // a bright arrival chord
}  // namespace GalaxySounds
