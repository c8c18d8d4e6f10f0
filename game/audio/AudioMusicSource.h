#pragma once
// The background music: one source that survives scene loads.

#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"

namespace vx {
class AudioSource;
}

class AudioMusicSource : public vx::SingletonBehaviour<AudioMusicSource> {
  public:
    // Static so callers need no instance; does nothing when there is no music object.
    static void ChangeClip(const AudioClipData& data);
    static void SetMute(bool mute);
    // The clip asked for last (also when there is no music object), for inspection.
    static inline AudioClipData CurrentClip;
    static constexpr float kMusicVolume = 0.55f;

    vx::AudioSource* Source() const { return m_aSource.Get(); }

    void Awake() override;

  private:
    vx::Ref<vx::AudioSource> m_aSource;
};
