#pragma once
// Plays every sound effect of the game from a pool of flat (two-dimensional) sources: a free one
// is handed out for each sound and stays reserved for the length of its clip (for good when it
// loops); the pool grows when all are busy. It also applies the player's sound switch.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"

namespace vx {
class AudioSource;
}

class PooledAudioSource : public vx::Component {
  public:
    bool InUse = false;
    vx::Ref<vx::AudioSource> ASource;

    // Reserved for that many seconds of game time, or until the end of the scene.
    void Reserve(float seconds, bool forever);

  private:
    vx::Sequence Reservation(float seconds, bool forever);
    vx::SequenceHandle m_reservation;
};

class AudioManager : public vx::SingletonBehaviour<AudioManager> {
  public:
    // Sources made at start-up and by each CreateSFXSources.
    int m_sfxSourceCount = 10;

    // The source used, or null when there is no clip.
    vx::AudioSource* PlaySFX(const AudioClipData& aSet);
    vx::AudioSource* PlayClip(std::shared_ptr<const vx::AudioClip> clip, float volume, float pitch,
                              bool loop);
    vx::AudioSource* PlayRandomSFX(const std::vector<AudioClipData>& aSet);
    void FadeAudioSourceVolume(vx::AudioSource* source, float volFrom, float volTo, float fadeTime);

    static bool IsSFXMuted();
    void SetSFXMuted(bool muted);
    static void SaveSFXMuted(bool muted);
    void SetTemporaryMuted(bool muted);
    void CreateSFXSources();

    // Inspection (tests, automation).
    std::size_t PoolSize() const { return m_aSourcePool.size(); }
    const std::vector<vx::Ref<PooledAudioSource>>& Pool() const { return m_aSourcePool; }

    void Awake() override;
    void Start() override;

  private:
    PooledAudioSource* CreateSource();
    vx::Sequence FadeSequence(vx::Ref<vx::AudioSource> source, float from, float to, float time);

    std::vector<vx::Ref<PooledAudioSource>> m_aSourcePool;
    bool m_mutedTemporarily = false;
};
