#pragma once
// Plays sound effects from a pool of sources, honours the player's mute setting and fades
// source volumes.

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
};

class AudioManager : public vx::SingletonBehaviour<AudioManager> {
public:
    int m_sfxSourceCount = 10;

    // The source used, or null (muted, no clip, no free source).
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

    void Awake() override;
    void Update() override;

private:
    PooledAudioSource* FreeSource();
    vx::Sequence FadeSequence(vx::Ref<vx::AudioSource> source, float from, float to, float time);

    std::vector<vx::Ref<PooledAudioSource>> m_aSourcePool;
    bool m_mutedTemporarily = false;
};
