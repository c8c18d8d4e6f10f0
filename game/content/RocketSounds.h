#pragma once
// The rocket's sounds, synthesized once and shared: engine hum, ignition, boost chimes by rank,
// dropped pod, landing whoosh and fanfare, explosion, and the astronauts' chirpy voice lines.

#include <vector>

#include "game/audio/AudioClipData.h"

class SpaceshipSFX;

namespace RocketSounds {

struct Set {
    AudioClipData engineThrust, ignition;
    AudioClipData boostOK, boostGood, boostGreat, boostPerfect, boostInsane;
    std::vector<AudioClipData> explosions, landing, partLoose, astrolines;
    AudioClipData landingFanfare;
};

const Set& Sounds();
// Puts the set into a rocket's sound settings.
void Apply(SpaceshipSFX& sfx);

}  // namespace RocketSounds
