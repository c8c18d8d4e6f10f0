#pragma once
// The world's sounds, synthesized once and shared: the boarding chirp of an astronaut, the radio
// lines at launch, and the clatter and clunk of building a pod.

#include <vector>

#include "game/audio/AudioClipData.h"

namespace WorldSounds {

const AudioClipData& AstronautBoard();
const std::vector<AudioClipData>& LaunchRadio();
const AudioClipData& PodConstructBegin();
const AudioClipData& PodConstructEnd();

}  // namespace WorldSounds
