#pragma once
// Sounds made by code: oscillators, sweeps, noise, envelopes and a little mixing. Every
// function is pure and deterministic (noise takes a seed), so a sound built at start-up is the
// same on every run and in tests.
//
//   auto blip = Synth::Tone(Wave::Square, 880, 0.08f);
//   Synth::ApplyEnvelope(blip, {0.005f, 0.03f, 0.4f, 0.04f});
//   auto clip = Synth::ToClip("blip", blip);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vx {

enum class Wave { Sine, Square, Saw, Triangle };
enum class SweepShape { Linear, Exponential };  // exponential: equal musical steps per second
enum class NoiseColor { White, Pink };

// Mono float samples at a rate.
struct SynthBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;
    float Seconds() const { return sampleRate > 0 ? float(samples.size()) / sampleRate : 0.0f; }
};

// Attack to full level, decay to the sustain level, hold, and release to silence over the last
// `release` seconds of the sound. Phases that do not fit are cut short, never stretched.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level, 0..1
    float release = 0.1f;
};

class Synth {
  public:
    static constexpr int kDefaultRate = 44100;
    // Longest sound one call makes: anything longer is a mistake, not a sound effect.
    static constexpr float kMaxSeconds = 60.0f;

    // With no one listening (a headless run), oscillators and noise give silence of the same
    // length: clips keep their lengths, which timing reads, and skip the sample work.
    static void SetSilent(bool silent);
    static bool Silent();

    static SynthBuffer Silence(float seconds, int sampleRate = kDefaultRate);
    // Full-scale oscillator (amplitude 1) at a fixed frequency.
    static SynthBuffer Tone(Wave wave, float frequency, float seconds,
                            int sampleRate = kDefaultRate);
    // Frequency glides from `from` to `to` over the sound; the phase stays continuous.
    static SynthBuffer Sweep(Wave wave, float from, float to, float seconds,
                             SweepShape shape = SweepShape::Exponential,
                             int sampleRate = kDefaultRate);
    // Noise in [-1, 1]; lowPassHz > 0 darkens it (a rumble at 200, a hiss at 8000).
    static SynthBuffer Noise(float seconds, NoiseColor color = NoiseColor::White,
                             std::uint32_t seed = 1, float lowPassHz = 0,
                             int sampleRate = kDefaultRate);

    // The ADSR level at time t of a sound `length` seconds long.
    static float EnvelopeAt(const Adsr& env, float t, float length);
    static void ApplyEnvelope(SynthBuffer& buffer, const Adsr& env);
    // A linear fade of the whole buffer from `from` to `to` (gain factors).
    static void Fade(SynthBuffer& buffer, float from, float to);
    static void Gain(SynthBuffer& buffer, float gain);
    // Two-pole low-pass; a cutoff at or above half the rate leaves the sound as it is.
    static void LowPass(SynthBuffer& buffer, float cutoffHz);

    // Adds src into dst starting at `atSeconds`, growing dst as needed (rates must match;
    // src is skipped with an error otherwise).
    static void MixInto(SynthBuffer& dst, const SynthBuffer& src, float atSeconds = 0,
                        float gain = 1);
    // The parts one after another (at the first part's rate; parts at another rate are
    // skipped with an error).
    static SynthBuffer Concat(const std::vector<SynthBuffer>& parts);
    // Scales so the loudest sample is `peak`; silence stays silence.
    static void Normalize(SynthBuffer& buffer, float peak = 0.9f);

    static float Peak(const SynthBuffer& buffer);
    // A mono clip of the buffer, kept as the 16-bit samples the device plays.
    static std::shared_ptr<AudioClip> ToClip(std::string name, const SynthBuffer& buffer);
};

}  // namespace vx
