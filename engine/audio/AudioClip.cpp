#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/platform/Log.h"

namespace vx {

namespace {

std::atomic<std::uint64_t> g_nextClipId{1};

// Rates OpenAL and every mixer handle; outside this range the data is surely not audio.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

bool CheckFormat(const std::string& name, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip \"" + name + "\": " + std::to_string(channels) +
                   " channels are not supported (mono or stereo only); the clip is empty.");
        return false;
    }
    if (sampleRate < kMinRate || sampleRate > kMaxRate) {
        Log::Error("AudioClip \"" + name + "\": sample rate " + std::to_string(sampleRate) +
                   " is out of range; the clip is empty.");
        return false;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, SampleFormat format)
    : m_name(std::move(name)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_format(format),
      m_id(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate) {
    if (!CheckFormat(name, channels, sampleRate)) {
        return std::make_shared<AudioClip>(std::move(name), 1, 44100, SampleFormat::Float);
    }
    auto clip =
        std::make_shared<AudioClip>(std::move(name), channels, sampleRate, SampleFormat::Float);
    samples.resize(samples.size() - samples.size() % std::size_t(channels));
    // A NaN would reach the mixer as noise or worse; silence is the safe reading.
    for (float& s : samples)
        if (std::isnan(s)) s = 0;
    clip->m_frames = samples.size() / std::size_t(channels);
    clip->m_float = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate) {
    if (!CheckFormat(name, channels, sampleRate)) {
        return std::make_shared<AudioClip>(std::move(name), 1, 44100, SampleFormat::Pcm16);
    }
    auto clip =
        std::make_shared<AudioClip>(std::move(name), channels, sampleRate, SampleFormat::Pcm16);
    samples.resize(samples.size() - samples.size() % std::size_t(channels));
    clip->m_frames = samples.size() / std::size_t(channels);
    clip->m_pcm16 = std::move(samples);
    return clip;
}

std::vector<std::int16_t> AudioClip::Pcm16Of(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A NaN plays as silence, as in a float clip.
        const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        // Rounded half away from zero, as std::lround does, without its call per sample (it was
        // a third of the sound warm-up): the truncation fits an int, and x - t is exact.
        const float x = s * 32767.0f;
        const int t = static_cast<int>(x);
        const float frac = x - static_cast<float>(t);
        out[i] = std::int16_t(t + (frac >= 0.5f) - (frac <= -0.5f));
    }
    return out;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    if (m_format == SampleFormat::Pcm16) return m_pcm16;
    return Pcm16Of(m_float);
}

float AudioClip::Peak() const {
    float peak = 0;
    if (m_format == SampleFormat::Float) {
        for (float s : m_float) peak = std::max(peak, std::fabs(s));
        return std::min(peak, 1.0f);
    }
    for (std::int16_t s : m_pcm16) peak = std::max(peak, std::fabs(float(s)) / 32768.0f);
    return peak;
}

}  // namespace vx
