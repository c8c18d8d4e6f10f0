#pragma once
// The world's sounds, synthesized once and shared: the boarding chirp of an astronaut, the radio
// lines at launch, the clatter and clunk of building a pod, and the visitors' ping.

#include <vector>

#include "game/audio/AudioClipData.h"

namespace WorldSounds {

const AudioClipData& AstronautBoard();
const std::vector<AudioClipData>& LaunchRadio();
const AudioClipData& PodConstructBegin();
const AudioClipData& PodConstructEnd();
// The ping of the voyager and the capsule satellite while they circle the planet.
const AudioClipData& VisitorBeep();

}  // namespace WorldSounds
