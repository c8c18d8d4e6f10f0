#pragma once
// The shared sound set of every scene (music clips, notices, cries).

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"

struct GenericAudio {
    AudioClipData BG_Ambient;
    AudioClipData BG_Death;
    AudioClipData NotEnoughCoins;
    AudioClipData NewHighscore;
    AudioClipData CameraShutter;
    AudioClipData CapsuleFound;
    // The death effect raises a cry's volume here, and the change stays for the process.
    std::vector<AudioClipData> Cry;
};

class AudioMaster : public vx::SingletonBehaviour<AudioMaster> {
  public:
    // Class-wide so every scene's players reach the same set.
    static inline GenericAudio Generic;

    void OnEnable() override;
    void OnDisable() override;

  private:
    vx::Subscription m_notEnoughCoinsSub;
};
