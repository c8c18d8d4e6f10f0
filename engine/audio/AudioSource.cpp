/*
 * Runs one sound per component, with its live state held by a device voice or, while m_voice is 0,
 * by m_local. Bind moves the sound onto a voice once a system and a free voice are found;
 * ReleaseVoice moves it back when the system goes away. Setters store the value in the component
 * first and then push it to the voice if there is one, so either move can rebuild the settings
 * from the members.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace vx {

AudioSource::~AudioSource() {
    // m_system is set only while bound. The system holds a raw pointer to this source, which has
    // to be dropped before the object is gone.
    if (m_system) {
        m_system->Device().DestroyVoice(m_voice);
        m_system->Detach(this);
    }
}

// Const because queries such as IsPlaying bind too. A failed attempt changes nothing, so the next
// call simply tries again.
bool AudioSource::Bind() const {
    if (m_voice) return true;
    AudioSystem* system = AudioSystem::Current();
    if (!system) return false;
    const VoiceId voice = system->Device().CreateVoice();
    if (!voice) {
        // Rare (hundreds of sources); log it, then keep going on local state.
        static bool warned = false;
        if (!warned) Log::Warning("Audio: the device has no free voice; some sounds are silent.");
        warned = true;
        return false;
    }
    m_system = system;
    m_voice = voice;
    system->Attach(const_cast<AudioSource*>(this));
    AudioDevice& d = system->Device();
    d.SetClip(voice, m_clip);
    PushParams();
    // A sound that was already going on local state carries on where it was.
    if (m_local.state != VoiceState::Stopped) {
        const VoiceState was = m_local.state;
        // Both devices ignore a seek on a stopped voice, so Play has to come before SetOffset, and
        // the pause comes last. A sound paused at 1.5 s is started, moved to 1.5 s and paused
        // there.
        d.Play(voice);
        d.SetOffset(voice, float(m_local.position));
        if (was == VoiceState::Paused) d.Pause(voice);
    }
    m_local = NullVoice{};
    return true;
}

void AudioSource::ReleaseVoice() {
    if (!m_system) return;
    AudioDevice& d = m_system->Device();
    m_local.clip = m_clip;
    m_local.pitch = m_pitch;
    m_local.loop = m_loop;
    // State and offset must be read before DestroyVoice: afterwards the device no longer knows the
    // id and would report a stopped voice at 0.
    m_local.state = d.State(m_voice);
    m_local.position = d.Offset(m_voice);
    d.DestroyVoice(m_voice);
    m_system->Detach(this);
    m_system = nullptr;
    m_voice = 0;
}

void AudioSource::PushParams() const {
    if (!m_voice) return;
    AudioDevice& d = m_system->Device();
    d.SetGain(m_voice, Gain());
    d.SetPitch(m_voice, m_pitch);
    d.SetLooping(m_voice, m_loop);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    m_clip = std::move(clip);
    m_local.state = VoiceState::Stopped;
    m_local.position = 0;
    m_local.clip = m_clip;
    if (m_voice) m_system->Device().SetClip(m_voice, m_clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp lets NaN through, so it is caught first: a NaN volume becomes silence, a NaN
    // pitch normal speed.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    m_local.pitch = m_pitch;
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    m_local.loop = loop;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    // Only the gain changes: the sound keeps moving on while muted, and m_volume is kept for
    // unmuting.
    m_mute = mute;
    PushParams();
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("AudioSource on \"" + gameObject().Name() + "\": no clip to play.");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + gameObject().Name() +
                     "\": cannot play while inactive or disabled.");
        return;
    }
    if (Bind()) {
        m_system->Device().Play(m_voice);
        return;
    }
    m_local.clip = m_clip;
    m_local.pitch = m_pitch;
    m_local.loop = m_loop;
    m_local.Play();
}

void AudioSource::Stop() {
    if (m_voice) m_system->Device().Stop(m_voice);
    m_local.state = VoiceState::Stopped;
    m_local.position = 0;
}

void AudioSource::Pause() {
    if (m_voice)
        m_system->Device().Pause(m_voice);
    else if (m_local.state == VoiceState::Playing)
        m_local.state = VoiceState::Paused;
}

void AudioSource::UnPause() {
    if (m_voice)
        m_system->Device().Resume(m_voice);
    else if (m_local.state == VoiceState::Paused)
        m_local.state = VoiceState::Playing;
}

bool AudioSource::IsPlaying() const {
    Bind();
    return m_voice ? m_system->Device().State(m_voice) == VoiceState::Playing
                   : m_local.state == VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
    Bind();
    return m_voice ? m_system->Device().State(m_voice) == VoiceState::Paused
                   : m_local.state == VoiceState::Paused;
}

float AudioSource::Time() const {
    Bind();
    return m_voice ? m_system->Device().Offset(m_voice) : float(m_local.position);
}

void AudioSource::SetTime(float seconds) {
    if (Bind()) {
        m_system->Device().SetOffset(m_voice, seconds);
    } else if (m_local.state != VoiceState::Stopped) {
        // Seeking a 2 s clip to 5 s lands on 2 s; the next Advance then ends it, or wraps it if it
        // loops.
        m_local.position =
            std::isnan(seconds) ? 0.0 : std::clamp(double(seconds), 0.0, double(ClipLength()));
    }
}

void AudioSource::OnEnable() {
    // Testing the clip here spares a source without one the warning that Play would log.
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    // A sound of an object that is switched off stops with it.
    Stop();
}

void AudioSource::Update() {
    // Without a device voice nothing else moves the local state on.
    if (!Bind()) m_local.Advance(vx::Time::DeltaTime());
}

}  // namespace vx
