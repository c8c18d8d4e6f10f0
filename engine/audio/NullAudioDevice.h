#pragma once
// The device used when no sound output can be opened: voices keep their state and position as
// if they played (a clip ends after its length divided by its pitch, in game time; a looping
// clip never ends), so game logic that waits for sounds behaves as it would with sound.

#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace vx {

// One voice's bookkeeping; AudioSource also keeps one when it has no device voice.
struct NullVoice {
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1;
    bool loop = false;
    VoiceState state = VoiceState::Stopped;
    double position = 0;  // seconds into the clip

    void Play();
    void Advance(float seconds);
};

class NullAudioDevice : public AudioDevice {
  public:
    std::string_view Kind() const override { return "null"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override { m_voices.erase(voice); }
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetGain(VoiceId, float) override {}
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetMasterGain(float) override {}
    void SetPaused(bool paused) override { m_paused = paused; }
    void Advance(float seconds) override;

    std::size_t VoiceCount() const { return m_voices.size(); }

  private:
    NullVoice* Find(VoiceId voice);
    const NullVoice* Find(VoiceId voice) const;

    std::unordered_map<VoiceId, NullVoice> m_voices;
    VoiceId m_next = 1;
    bool m_paused = false;
};

}  // namespace vx
