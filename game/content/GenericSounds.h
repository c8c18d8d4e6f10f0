#pragma once
// The shared sound set of every scene, synthesized once per process: the ambient and death
// music, the not-enough-coins buzzer, the highscore chime, the shutter, the capsule fanfare and
// the astronauts' cries.

struct GenericAudio;

// Fills `audio` (cached: later calls copy the same clips).
void BuildGenericSounds(GenericAudio& audio);
