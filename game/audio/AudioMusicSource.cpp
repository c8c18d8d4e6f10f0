#include "game/audio/AudioMusicSource.h"

#include "engine/audio/AudioSource.h"

void AudioMusicSource::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    gameObject().DontDestroyOnLoad();
    m_aSource = GetComponent<vx::AudioSource>();
    if (!m_aSource) m_aSource = gameObject().AddComponent<vx::AudioSource>();
    if (CurrentClip.IsValid()) ChangeClip(CurrentClip);
}

void AudioMusicSource::ChangeClip(const AudioClipData& data) {
    CurrentClip = data;
    AudioMusicSource* self = Instance();
    if (!self || !self->m_aSource) return;
    vx::AudioSource* s = self->m_aSource.Get();
    if (s->Clip() == data.Clip && s->IsPlaying()) return;
    s->Stop();
    if (!data.IsValid()) return;
    s->SetClip(data.Clip);
    s->SetVolume(data.Volume);
    s->SetPitch(data.Pitch);
    s->SetLoop(true);  // music always loops
    s->Play();
}

void AudioMusicSource::SetMute(bool mute) {
    AudioMusicSource* self = Instance();
    if (self && self->m_aSource) self->m_aSource->SetMute(mute);
}
