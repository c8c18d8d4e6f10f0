#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/galaxy/Constants.h"

void AudioManager::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    CreateSFXSources();
}

void AudioManager::CreateSFXSources() {
    for (int i = 0; i < m_sfxSourceCount; ++i) {
        vx::GameObject* go = vx::GameObject::Create("SFXSource", &transform());
        auto* pooled = go->AddComponent<PooledAudioSource>();
        pooled->ASource = go->AddComponent<vx::AudioSource>();
        m_aSourcePool.emplace_back(pooled);
    }
}

void AudioManager::Update() {
    // A source is free again once its sound has finished (looping sounds are released by their
    // owner stopping them).
    for (auto& p : m_aSourcePool)
        if (p && p->InUse && p->ASource && !p->ASource->IsPlaying()) p->InUse = false;
}

PooledAudioSource* AudioManager::FreeSource() {
    for (auto& p : m_aSourcePool)
        if (p && !p->InUse && p->ASource && !p->ASource->IsPlaying()) return p.Get();
    // Every source busy: grow the pool rather than drop the sound.
    CreateSFXSources();
    for (auto& p : m_aSourcePool)
        if (p && !p->InUse) return p.Get();
    return nullptr;
}

vx::AudioSource* AudioManager::PlayClip(std::shared_ptr<const vx::AudioClip> clip, float volume,
                                        float pitch, bool loop) {
    if (!clip || clip->Empty()) return nullptr;
    if (IsSFXMuted() || m_mutedTemporarily) return nullptr;
    PooledAudioSource* p = FreeSource();
    if (!p) return nullptr;
    vx::AudioSource* s = p->ASource.Get();
    p->InUse = true;
    s->SetClip(std::move(clip));
    s->SetVolume(volume);
    s->SetPitch(pitch);
    s->SetLoop(loop);
    s->Play();
    return s;
}

vx::AudioSource* AudioManager::PlaySFX(const AudioClipData& aSet) {
    return PlayClip(aSet.Clip, aSet.Volume, aSet.Pitch, aSet.Loop);
}

vx::AudioSource* AudioManager::PlayRandomSFX(const std::vector<AudioClipData>& aSet) {
    if (aSet.empty()) return nullptr;
    return PlaySFX(aSet[std::size_t(Constants::GetTrueRandomInt(0, int(aSet.size())))]);
}

void AudioManager::FadeAudioSourceVolume(vx::AudioSource* source, float volFrom, float volTo,
                                         float fadeTime) {
    if (!source) return;
    StartSequence(FadeSequence(vx::Ref<vx::AudioSource>(source), volFrom, volTo, fadeTime));
}

vx::Sequence AudioManager::FadeSequence(vx::Ref<vx::AudioSource> source, float from, float to,
                                        float time) {
    float t = 0;
    while (t < 1 && source) {
        source->SetVolume(from + (to - from) * t);
        t += time > 0 ? vx::Time::DeltaTime() / time : 1.0f;
        co_await vx::NextFrame{};
    }
    if (source) source->SetVolume(to);
}

bool AudioManager::IsSFXMuted() {
    return Save::GetBool(SaveKeys::AudioSFXMuted, false);
}

void AudioManager::SaveSFXMuted(bool muted) {
    Save::SetBool(SaveKeys::AudioSFXMuted, muted);
}

void AudioManager::SetSFXMuted(bool muted) {
    SaveSFXMuted(muted);
    if (muted)
        for (auto& p : m_aSourcePool)
            if (p && p->ASource) p->ASource->Stop();
}

void AudioManager::SetTemporaryMuted(bool muted) {
    m_mutedTemporarily = muted;
}
