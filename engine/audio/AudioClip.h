#pragma once
// Sound data in memory: interleaved PCM, mono or stereo, as 16-bit integers or floats. Clips are
// shared assets (std::shared_ptr); the audio device uploads each one once, on first play.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

enum class SampleFormat { Pcm16, Float };

class AudioClip {
  public:
    // Frames are interleaved when stereo. A channel count other than 1 or 2 or a sample rate out
    // of range gives an empty clip (with an error); a trailing half frame is dropped.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate);

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    SampleFormat Format() const { return m_format; }
    std::size_t Frames() const { return m_frames; }
    // Seconds at pitch 1.
    float Length() const { return m_sampleRate > 0 ? float(double(m_frames) / m_sampleRate) : 0; }
    bool Empty() const { return m_frames == 0; }

    const std::vector<float>& FloatSamples() const { return m_float; }
    const std::vector<std::int16_t>& Pcm16Samples() const { return m_pcm16; }
    // The samples as 16-bit (what the device uploads); floats are clamped to [-1, 1].
    std::vector<std::int16_t> ToPcm16() const;
    // Floats as ToPcm16 turns them into 16-bit.
    static std::vector<std::int16_t> Pcm16Of(const std::vector<float>& samples);
    // Largest absolute sample, in [0, 1].
    float Peak() const;

    // Unique for the life of the process, so a device can key its buffers on it.
    std::uint64_t Id() const { return m_id; }

    // Use the factories; public for std::make_shared.
    AudioClip(std::string name, int channels, int sampleRate, SampleFormat format);

  private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    SampleFormat m_format;
    std::size_t m_frames = 0;
    std::vector<float> m_float;
    std::vector<std::int16_t> m_pcm16;
    std::uint64_t m_id;
};

}  // namespace vx
