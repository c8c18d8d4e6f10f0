/*
 * Runs all effects through PlayClip, where PlaySFX and PlayRandomSFX end up. It takes a pooled
 * source whose InUse is false, sets it up and starts it, and Reserve then runs a sequence that
 * clears InUse once the clip's length has passed. Awake fills the pool and Start applies the saved
 * switch to the scene. The switch itself lives in the save, so it can be read without an instance,
 * while the temporary mute is kept only in the manager.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/Constants.h"

void PooledAudioSource::Reserve(float seconds, bool forever) {
    // An older reservation still waiting would clear InUse in the middle of the new sound.
    if (m_reservation.IsRunning()) StopSequence(m_reservation);
    InUse = true;
    if (gameObject().ActiveInHierarchy())
        m_reservation = StartSequence(Reservation(seconds, forever));
}

vx::Sequence PooledAudioSource::Reservation(float seconds, bool forever) {
    InUse = true;
    if (forever) {
        // A named awaiter: GCC 12 destroys a temporary one twice.
        vx::WaitUntil never{[] { return false; }};
        co_await never;
    }
    // Scaled time and the clip's own length: a sound at another pitch keeps its source as long.
    co_await vx::WaitSeconds{seconds};
    InUse = false;
}

void AudioManager::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    // Made in the creation step so that sounds of other first frames already find a source.
    CreateSFXSources();
}

void AudioManager::Start() {
    if (IsDuplicate()) return;
    // Reads the saved switch and pushes it to the sources already in the scene; ones created later
    // get it in PlayClip.
    SetSFXMuted(IsSFXMuted());
}

PooledAudioSource* AudioManager::CreateSource() {
    vx::GameObject* go = vx::GameObject::Create("SFXSource", &transform());
    auto* pooled = go->AddComponent<PooledAudioSource>();
    pooled->ASource = go->AddComponent<vx::AudioSource>();
    // The new source enters the pool still free; PlayClip reserves it after starting the sound.
    m_aSourcePool.emplace_back(pooled);
    return pooled;
}

void AudioManager::CreateSFXSources() {
    for (int i = 0; i < m_sfxSourceCount; ++i) CreateSource();
}

vx::AudioSource* AudioManager::PlayClip(std::shared_ptr<const vx::AudioClip> clip, float volume,
                                        float pitch, bool loop) {
    if (!clip) {
        vx::Log::Error("Trying to play null audio clip!");
        return nullptr;
    }
    PooledAudioSource* free = nullptr;
    for (const auto& p : m_aSourcePool)
        if (p && !p->InUse && p->ASource) free = p.Get();  // the last free one wins
    if (!free) {
        vx::Log::Warning(
            "Creating new Audio Source. There are a lot of simultaneous SFX playing, consider "
            "optimizing.");
        free = CreateSource();
    }
    vx::AudioSource* s = free->ASource.Get();
    s->SetClip(std::move(clip));
    s->SetPitch(pitch);
    s->SetVolume(volume);
    s->SetLoop(loop);
    // A muted sound is still started and reserved, so a loop begun in silence can be heard once
    // the sources are unmuted.
    s->SetMute(IsSFXMuted() || m_mutedTemporarily);
    s->SetSpatialBlend(0);
    s->Play();
    // Must follow SetClip, since the length is read from the source; clip itself has been moved
    // from.
    free->Reserve(s->ClipLength(), loop);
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
    if (!source || !gameObject().ActiveInHierarchy()) return;
    // The sequence holds a Ref rather than the raw pointer, so the fade can notice that the source
    // has been destroyed between frames and stop.
    StartSequence(FadeSequence(vx::Ref<vx::AudioSource>(source), volFrom, volTo, fadeTime));
}

vx::Sequence AudioManager::FadeSequence(vx::Ref<vx::AudioSource> source, float from, float to,
                                        float time) {
    // t is the share of the fade done: from 0.8 to 0.2 over 0.5 s, a 0.1 s frame adds 0.2 and
    // gives volume 0.68. With time <= 0, t jumps to 2, so the start volume lasts one frame.
    for (float t = 0; t <= 1.0f && source; t += time > 0 ? vx::Time::DeltaTime() / time : 2.0f) {
        source->SetVolume(from + (to - from) * t);
        co_await vx::NextFrame{};
    }
    // The last step usually overshoots 1 and leaves the loop, so the exact end volume is set here.
    if (source) source->SetVolume(to);
}

bool AudioManager::IsSFXMuted() {
    return Save::GetBool(SaveKeys::AudioSFXMuted, false);
}

void AudioManager::SaveSFXMuted(bool muted) {
    Save::SetBool(SaveKeys::AudioSFXMuted, muted);
}

void AudioManager::SetSFXMuted(bool muted) {
    // Every source of the scene, the music's too: the switch is for all sound.
    for (vx::AudioSource* s : vx::GameObject::FindObjectsOfType<vx::AudioSource>(true))
        s->SetMute(muted);
    SaveSFXMuted(muted);
}

void AudioManager::SetTemporaryMuted(bool muted) {
    // The flag covers sounds that PlayClip starts later; the loop below reaches only the sources
    // that exist now.
    m_mutedTemporarily = muted;
    if (!muted) return;
    for (vx::AudioSource* s : vx::GameObject::FindObjectsOfType<vx::AudioSource>(true))
        s->SetMute(true);
}
