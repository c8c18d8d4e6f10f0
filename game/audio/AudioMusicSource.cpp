#include "game/audio/AudioMusicSource.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"

void AudioMusicSource::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    gameObject().DontDestroyOnLoad();
    m_aSource = GetComponent<vx::AudioSource>();
    if (!m_aSource) {
        m_aSource = gameObject().AddComponent<vx::AudioSource>();
        // Music loops; its level sits under the effects.
        m_aSource->SetLoop(true);
        m_aSource->SetVolume(kMusicVolume);
    }
    m_aSource->SetMute(AudioManager::IsSFXMuted());
    if (CurrentClip.IsValid()) ChangeClip(CurrentClip);
}

void AudioMusicSource::ChangeClip(const AudioClipData& data) {
    CurrentClip = data;
    AudioMusicSource* self = Instance();
    if (!self || !self->m_aSource) return;
    vx::AudioSource* s = self->m_aSource.Get();
    // The same clip keeps playing where it is; the source keeps its own volume and looping.
    if (s->Clip() == data.Clip && data.Clip) return;
    s->SetClip(data.Clip);
    if (data.IsValid()) s->Play();
}

void AudioMusicSource::SetMute(bool mute) {
    AudioMusicSource* self = Instance();
    if (self && self->m_aSource) self->m_aSource->SetMute(mute);
}
