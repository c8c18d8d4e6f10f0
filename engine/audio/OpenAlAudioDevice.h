#pragma once
// OpenAL Soft behind AudioDevice: one AL source per voice, one AL buffer per clip (uploaded on
// first use, freed once no one holds the clip). Every sound is two-dimensional: sources sit on
// the listener with no distance attenuation.

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace vx {

class OpenAlAudioDevice : public AudioDevice {
  public:
    // Null (with a warning) when the device or its context cannot be made.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName);
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate);
    ~OpenAlAudioDevice() override;

    std::string_view Kind() const override { return m_loopback ? "loopback" : "openal"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetMasterGain(float gain) override;
    void SetPaused(bool paused) override;
    void Collect() override;
    std::vector<float> Render(int frames) override;
    int OutputRate() const override { return m_rate; }

  private:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int rate);
    // Our context is made current before each call, so two devices (a window's and a test's
    // loopback) can live side by side.
    void Use() const;
    ALuint Source(VoiceId voice) const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void CheckError(const char* what) const;

    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while attached
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_loopback;
    int m_rate;
    bool m_renderFloat = true;
    void* m_renderFn = nullptr;  // alcRenderSamplesSOFT
    std::unordered_map<VoiceId, Voice> m_voices;
    std::unordered_map<std::uint64_t, Buffer> m_buffers;
    VoiceId m_next = 1;
    mutable bool m_reportedError = false;
};

}  // namespace vx
