#pragma once
// The galaxy ship's sounds: a thrust loop that fades with the thrust, the launch and the landing.

#include "engine/core/GameObject.h"
#include "game/audio/AudioClipData.h"

namespace vx {
class AudioSource;
}

class GalaxySpaceshipSFX : public vx::Component {
  public:
    // Scene data.
    AudioClipData m_flying;
    AudioClipData m_launch;
    AudioClipData m_land;

    void OnLaunch();
    void OnLand();

  private:
    vx::Ref<vx::AudioSource> m_flyingSource;
};
