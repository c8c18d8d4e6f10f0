/*
 * Builds sounds as mono float samples and shapes them step by step. Tone, Sweep and Noise start
 * from Silence, which settles the rate and length, and then overwrite the zeros unless the
 * process-wide silent flag is set. Envelope, fade, gain, filter and mixing change a buffer in
 * place, so their order matters: a filter lowers the level, and a Normalize after it brings the
 * level back. Rates, lengths and frequencies out of range are replaced with usable values. ToClip
 * comes last and turns the finished buffer into a playable clip.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/platform/Log.h"

namespace vx {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

int CheckedRate(int rate) {
    if (rate >= 8000 && rate <= 192000) return rate;
    Log::Warning("Synth: sample rate " + std::to_string(rate) + " is out of range; using " +
                 std::to_string(Synth::kDefaultRate) + ".");
    return Synth::kDefaultRate;
}

// Rounds to the nearest sample: 0.08 s at 44100 Hz gives 3528. The cap keeps the count at or below
// 60 * 192000 = 11520000, which fits a 32-bit long.
std::size_t SampleCount(float seconds, int rate) {
    if (!(seconds > 0)) return 0;  // also NaN
    if (seconds > Synth::kMaxSeconds) {
        Log::Warning("Synth: a sound of " + std::to_string(seconds) + " s is cut to " +
                     std::to_string(int(Synth::kMaxSeconds)) + " s.");
        seconds = Synth::kMaxSeconds;
    }
    return std::size_t(std::lround(double(seconds) * rate));
}

// Half the rate is the highest frequency samples can carry, so the phase step f / rate never
// exceeds 0.5. NaN and negative values become 0, which holds the phase still.
float CheckedFrequency(float f, int rate) {
    if (std::isnan(f) || f < 0) return 0;
    return std::min(f, rate * 0.5f);
}

double Fract(double x) {
    return x - std::floor(x);
}

// Polynomial band-limited step: rounds off the jumps of square and saw waves so high notes do
// not alias into harsh whistles.
double PolyBlep(double t, double dt) {
    // A frequency of 0 gives dt = 0: the wave never reaches a jump, and the divisions below would
    // be by zero.
    if (dt <= 0) return 0;
    // Just after the jump the correction climbs from -1 at t = 0 to 0 at t = dt. With dt = 0.01, t
    // = 0.005 gives 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap it mirrors that, rising from 0 towards +1: with dt = 0.01, t = 0.995
    // gives 0.25 - 0.5 - 0.5 + 1 = 0.25.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// One sample of the wave at phase p in [0, 1) with phase step dt. Every wave starts near 0 at
// phase 0 except the square, whose start the envelope softens.
double Oscillator(Wave wave, double p, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Square: {
            double v = p < 0.5 ? 1.0 : -1.0;
            // The square jumps up at phase 0 and down at 0.5, so one correction is added and the
            // other, shifted by half a cycle, is subtracted. At p = 0.5 that makes -1 + 1 = 0, the
            // middle of the jump.
            return v + PolyBlep(p, dt) - PolyBlep(Fract(p + 0.5), dt);
        }
        case Wave::Saw: {
            // The half-cycle shift moves the saw's jump to p = 0.5, so that p = 0 gives q = 0.5
            // and a value of 0.
            const double q = Fract(p + 0.5);
            return 2.0 * q - 1.0 - PolyBlep(q, dt);
        }
        case Wave::Triangle:
            // The shift by 0.75 makes the triangle start at 0 and rise: p = 0 gives 4 * 0.25 - 1 =
            // 0, p = 0.25 gives 1 and p = 0.75 gives -1.
            return 4.0 * std::fabs(Fract(p + 0.75) - 0.5) - 1.0;
    }
    return 0;
}

// A small, fast, seedable generator: the same seed gives the same noise on every machine.
struct XorShift32 {
    std::uint32_t state;
    // Zero must not become the state: shifts and xors of 0 stay 0, and the noise would be a
    // constant -1.
    explicit XorShift32(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(double(state) / 4294967295.0 * 2.0 - 1.0);
    }
};

// Relaxed order is enough because the flag stands alone and no other data is published through it.
std::atomic<bool> g_silent{false};

}  // namespace

void Synth::SetSilent(bool silent) {
    g_silent.store(silent, std::memory_order_relaxed);
}

bool Synth::Silent() {
    return g_silent.load(std::memory_order_relaxed);
}

SynthBuffer Synth::Silence(float seconds, int sampleRate) {
    SynthBuffer b;
    // The rate is settled before the length, since the sample count has to use the rate the buffer
    // really gets.
    b.sampleRate = CheckedRate(sampleRate);
    b.samples.assign(SampleCount(seconds, b.sampleRate), 0.0f);
    return b;
}

SynthBuffer Synth::Tone(Wave wave, float frequency, float seconds, int sampleRate) {
    SynthBuffer b = Silence(seconds, sampleRate);
    // The phase step is the part of a cycle covered by one sample: 441 Hz at 44100 Hz gives 0.01,
    // a cycle of 100 samples.
    const double dt = double(CheckedFrequency(frequency, b.sampleRate)) / b.sampleRate;
    if (Silent()) return b;
    double phase = 0;
    for (float& s : b.samples) {
        s = float(Oscillator(wave, phase, dt));
        phase = Fract(phase + dt);
    }
    return b;
}

SynthBuffer Synth::Sweep(Wave wave, float from, float to, float seconds, SweepShape shape,
                         int sampleRate) {
    SynthBuffer b = Silence(seconds, sampleRate);
    const float f0 = CheckedFrequency(from, b.sampleRate);
    const float f1 = CheckedFrequency(to, b.sampleRate);
    if (shape == SweepShape::Exponential && (f0 <= 0 || f1 <= 0)) {
        Log::Warning("Synth: an exponential sweep needs frequencies above 0; sweeping linearly.");
        shape = SweepShape::Linear;
    }
    // Placed after the checks, so a silent run logs the same warnings about bad arguments as an
    // audible one.
    if (Silent()) return b;
    const std::size_t n = b.samples.size();
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last sample exactly on the target frequency; a single sample
        // takes the starting one. Halfway from 220 to 880 Hz the exponential shape gives 440 and
        // the linear one 550.
        const double u = n > 1 ? double(i) / double(n - 1) : 0.0;
        const double f =
            shape == SweepShape::Linear ? f0 + (f1 - f0) * u : f0 * std::pow(double(f1) / f0, u);
        const double dt = f / b.sampleRate;
        b.samples[i] = float(Oscillator(wave, phase, dt));
        // Adding up the steps keeps the wave unbroken while the frequency changes; computing the
        // phase from the index and the current frequency would make it jump.
        phase = Fract(phase + dt);
    }
    return b;
}

SynthBuffer Synth::Noise(float seconds, NoiseColor color, std::uint32_t seed, float lowPassHz,
                         int sampleRate) {
    SynthBuffer b = Silence(seconds, sampleRate);
    if (Silent()) return b;
    XorShift32 rng(seed);
    if (color == NoiseColor::White) {
        for (float& s : b.samples) s = rng.Next();
    } else {
        // Three leaky integrators at spread rates tilt white noise towards -3 dB per octave.
        double b0 = 0, b1 = 0, b2 = 0;
        for (float& s : b.samples) {
            const double w = rng.Next();
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            s = float(b0 + b1 + b2 + w * 0.1848);
        }
        // The sum of the integrators is not bounded by 1, so pink noise is scaled to a peak of 1.
        Normalize(b, 1.0f);
    }
    if (lowPassHz > 0) {
        LowPass(b, lowPassHz);
        Normalize(b, 1.0f);  // filtering loses level; callers set loudness with Gain
    }
    return b;
}

float Synth::EnvelopeAt(const Adsr& env, float t, float length) {
    const float a = std::max(0.0f, env.attack);
    const float d = std::max(0.0f, env.decay);
    const float s = std::clamp(env.sustain, 0.0f, 1.0f);
    const float r = std::max(0.0f, env.release);
    if (!(length > 0) || t < 0 || t >= length) return 0;
    // Level before the release. A zero attack or decay makes its comparison false, so neither
    // division can be by zero.
    auto ads = [&](float x) {
        if (x < a) return x / a;
        if (x < a + d) return 1.0f - (1.0f - s) * (x - a) / d;
        return s;
    };
    // The attack is never cut by the release; the release is shortened to fit after it.
    const float releaseStart = std::clamp(length - r, std::min(a, length), length);
    if (t < releaseStart) return ads(t);
    const float releaseLength = length - releaseStart;
    // The release falls from the level reached at its start, even in mid-decay, so there is no
    // step. With attack 0.01, decay 0.05, sustain 0.7, release 0.1 and length 0.2 it starts at
    // 0.1, and t = 0.15 gives 0.7 * 0.5 = 0.35.
    const float from = ads(releaseStart);
    return releaseLength > 0 ? from * (1.0f - (t - releaseStart) / releaseLength) : from;
}

void Synth::ApplyEnvelope(SynthBuffer& buffer, const Adsr& env) {
    // The length is that of the buffer as it is now, so an envelope applied before MixInto or
    // Concat shapes one part, and one applied after shapes the whole.
    const float length = buffer.Seconds();
    // A silent sample stays silent whatever the envelope (at most 1), so only the others pay for
    // it: headless every synthesized sound is silence (Synth::SetSilent).
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        if (buffer.samples[i] != 0.0f)
            buffer.samples[i] *= EnvelopeAt(env, float(i) / buffer.sampleRate, length);
}

void Synth::Fade(SynthBuffer& buffer, float from, float to) {
    const std::size_t n = buffer.samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float u = n > 1 ? float(i) / float(n - 1) : 0.0f;
        buffer.samples[i] *= from + (to - from) * u;
    }
}

void Synth::Gain(SynthBuffer& buffer, float gain) {
    if (std::isnan(gain)) gain = 0;
    for (float& s : buffer.samples) s *= gain;
}

void Synth::LowPass(SynthBuffer& buffer, float cutoffHz) {
    if (!(cutoffHz > 0) || cutoffHz >= buffer.sampleRate * 0.5f) return;
    // Two one-pole stages: -12 dB per octave, enough to turn noise into a rumble.
    const double k = 1.0 - std::exp(-kTwoPi * cutoffHz / buffer.sampleRate);
    double y1 = 0, y2 = 0;
    for (float& s : buffer.samples) {
        y1 += k * (s - y1);
        y2 += k * (y1 - y2);
        s = float(y2);
    }
}

void Synth::MixInto(SynthBuffer& dst, const SynthBuffer& src, float atSeconds, float gain) {
    if (src.sampleRate != dst.sampleRate) {
        Log::Error("Synth: cannot mix sounds of different sample rates; part skipped.");
        return;
    }
    // A negative time starts at 0. Mixing 1000 samples in at 0.5 s and 44100 Hz begins at 22050
    // and grows a shorter dst to 23050. Sums are not limited, so overlapping parts can exceed 1
    // until Normalize is called.
    const std::size_t start = SampleCount(std::max(0.0f, atSeconds), dst.sampleRate);
    if (dst.samples.size() < start + src.samples.size())
        dst.samples.resize(start + src.samples.size(), 0.0f);
    for (std::size_t i = 0; i < src.samples.size(); ++i)
        dst.samples[start + i] += src.samples[i] * gain;
}

SynthBuffer Synth::Concat(const std::vector<SynthBuffer>& parts) {
    SynthBuffer out;
    if (parts.empty()) return out;
    out.sampleRate = parts.front().sampleRate;
    for (const SynthBuffer& p : parts) {
        if (p.sampleRate != out.sampleRate) {
            Log::Error("Synth: cannot join sounds of different sample rates; part skipped.");
            continue;
        }
        out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
    }
    return out;
}

float Synth::Peak(const SynthBuffer& buffer) {
    float peak = 0;
    for (float s : buffer.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Synth::Normalize(SynthBuffer& buffer, float peak) {
    const float now = Peak(buffer);
    // Silence would divide by zero and an infinite peak would scale to nothing useful, so both are
    // left as they are. Otherwise a peak of 0.5 with a target of 0.9 gives a gain of 1.8.
    if (now <= 0 || !std::isfinite(now)) return;
    Gain(buffer, std::clamp(peak, 0.0f, 1.0f) / now);
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, const SynthBuffer& buffer) {
    // Kept as the 16-bit samples the device plays: half the memory of floats, the same sound.
    return AudioClip::FromPcm16(std::move(name), AudioClip::Pcm16Of(buffer.samples), 1,
                                buffer.sampleRate);
}

}  // namespace vx
