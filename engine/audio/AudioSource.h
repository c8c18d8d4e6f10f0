#pragma once
// A sound player on an object: a clip with volume, pitch, looping and mute. It plays through the
// current AudioSystem's device; with no audio system (or no free device voice) it keeps its
// state itself, as the null device would, so game logic sees the same sound lifetimes.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Component.h"

namespace vx {

class AudioSystem;

class AudioSource : public Component {
  public:
    // Pitch is kept in this range: OpenAL takes no zero or negative pitch.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    ~AudioSource() override;

    // Changing the clip stops the sound.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    // Seconds of the clip at pitch 1; 0 without a clip.
    float ClipLength() const { return m_clip ? m_clip->Length() : 0.0f; }

    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);  // clamped to [kMinPitch, kMaxPitch]
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    // 0 is flat (the only mode this game uses); kept so callers can state it.
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend) { m_spatialBlend = blend; }
    // Plays the clip whenever the object becomes active.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // From the start. Needs a clip and an active, enabled source (a warning otherwise).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // False while paused or stopped.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip; setting it moves a playing or paused sound.
    float Time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Called by AudioSystem when it goes away: the state is kept locally from here on.
    void ReleaseVoice();

  private:
    // Binds to the current audio system if not bound yet; true when a device voice is used.
    bool Bind() const;
    void PushParams() const;
    float Gain() const { return m_mute ? 0.0f : m_volume; }

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    float m_spatialBlend = 0;

    // Binding is lazy (a source may be made before the app's audio system), hence mutable.
    mutable AudioSystem* m_system = nullptr;
    mutable VoiceId m_voice = 0;
    mutable NullVoice m_local;  // the state while there is no device voice
};

}  // namespace vx
