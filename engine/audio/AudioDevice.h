#pragma once
// The sound backend behind AudioSource: OpenAL Soft when a device opens, otherwise a null device
// that plays nothing but keeps every voice's state as if it did, so the game runs the same with
// or without a sound card. A loopback device mixes on demand into memory, for tests.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vx {

using VoiceId = std::uint32_t;  // 0 is "no voice"

enum class VoiceState { Stopped, Playing, Paused };

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // The named (or default) output device; if it cannot be opened, a warning and a null device.
    static std::unique_ptr<AudioDevice> Open(const std::string& deviceName = "");
    static std::unique_ptr<AudioDevice> CreateNull();
    // Stereo float output mixed only when Render is called; a null device if unsupported.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 44100);

    // "openal", "loopback" or "null".
    virtual std::string_view Kind() const = 0;
    bool IsNull() const { return Kind() == "null"; }

    // 0 when the device has no voice left; callers then keep the state themselves.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Stops the voice and gives it the clip (or none).
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    virtual void Play(VoiceId voice) = 0;  // from the start
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;  // a paused voice goes on where it was
    virtual void Stop(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip; setting it applies to a playing or paused voice.
    virtual float Offset(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, float seconds) = 0;

    virtual void SetMasterGain(float gain) = 0;
    // Holds every voice where it is (the app went to the background).
    virtual void SetPaused(bool paused) = 0;

    // The null device moves its voices on by this much game time; real devices play by
    // themselves.
    virtual void Advance(float /*seconds*/) {}
    // Frees what the device holds for clips nobody uses any more.
    virtual void Collect() {}

    // Loopback only: mixes this many frames and returns them interleaved stereo; empty on
    // other devices.
    virtual std::vector<float> Render(int /*frames*/) { return {}; }
    virtual int OutputRate() const { return 0; }
};

}  // namespace vx
