#pragma once
// The ears of the scene. Every sound of this game is two-dimensional, so the listener carries no
// position; it holds the master volume and the global pause that the audio system applies.

#include "engine/core/Component.h"

namespace vx {

class AudioListener : public Component {
  public:
    // Master volume in [0, 1] over every source.
    static float Volume() { return s_volume; }
    static void SetVolume(float volume);
    // Holds every sound where it is; sources keep reporting that they play.
    static bool Paused() { return s_paused; }
    static void SetPaused(bool paused) { s_paused = paused; }

  private:
    static inline float s_volume = 1;
    static inline bool s_paused = false;
};

}  // namespace vx
