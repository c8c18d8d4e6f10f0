/*
 * Checks the sound generator by measuring its buffers: sample counts for length, upward zero
 * crossings for frequency, peaks for level. The generators return a SynthBuffer, which the
 * envelope, gain, normalize and mix steps then change in place. The silent switch is static state
 * shared by all generator calls, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"

using namespace vx;

namespace {

// Sign changes from - to + per second: the frequency of a periodic sound.
float CrossingRate(const SynthBuffer& b, float from, float to) {
    // The window is given in seconds and must not be empty, since the count is divided by its
    // length. The loop starts one sample in because each step looks back at the previous one.
    const std::size_t i0 = std::size_t(from * b.sampleRate);
    const std::size_t i1 = std::min(b.samples.size(), std::size_t(to * b.sampleRate));
    int n = 0;
    for (std::size_t i = i0 + 1; i < i1; ++i)
        if (b.samples[i - 1] < 0 && b.samples[i] >= 0) ++n;
    // One crossing more or less moves the result by 1 / (to - from): 1 Hz for a 1 s window, but 10
    // Hz for 0.1 s, so short windows need wider tolerances.
    return float(n) / (to - from);
}

// A constant 1 turns into the envelope's own level once an envelope is applied, so the samples can
// be compared with it directly.
SynthBuffer Ones(float seconds) {
    SynthBuffer b = Synth::Silence(seconds);
    for (float& s : b.samples) s = 1;
    return b;
}

}  // namespace

TEST(Synth, SoundsHaveTheLengthsAsked) {
    Log::SetConsole(false);
    SynthBuffer mix = Synth::Tone(Wave::Sine, 440, 0.25f);
    // The last argument is the start time: 0.5 s of noise placed at 0.5 s ends at 1 s, well past
    // the 0.25 s tone.
    Synth::MixInto(mix, Synth::Noise(0.5f), 0.5f);  // grows to 1 s
    const SynthBuffer joined =
        Synth::Concat({Synth::Tone(Wave::Saw, 300, 0.1f), Synth::Silence(0.2f)});
    struct Case {
        const char* what;
        SynthBuffer buffer;
        std::size_t samples;
    };
    // Expected counts are seconds times sample rate, 44100 unless given: 0.2 s is 8820, and the
    // joined 0.1 s and 0.2 s make 13230. Negative and NaN lengths give an empty buffer.
    const Case cases[] = {
        {"tone", Synth::Tone(Wave::Square, 440, 0.5f), 22050},
        {"sweep", Synth::Sweep(Wave::Triangle, 100, 400, 0.2f), 8820},
        {"noise at 22 kHz", Synth::Noise(1, NoiseColor::Pink, 3, 0, 22050), 22050},
        {"negative length", Synth::Tone(Wave::Sine, 440, -1), 0},
        {"NaN length", Synth::Silence(std::nanf("")), 0},
        {"too long is capped", Synth::Silence(1000, 8000), std::size_t(Synth::kMaxSeconds * 8000)},
        {"mixed past the end", mix, 44100},
        {"joined", joined, 13230},
    };
    for (const Case& c : cases) EXPECT_EQ(c.buffer.samples.size(), c.samples) << c.what;
    // Relies on the 0.5 s tone staying the first case.
    EXPECT_FLOAT_EQ(Synth::ToClip("x", cases[0].buffer)->Length(), 0.5f);
    Log::SetConsole(true);
}

TEST(Synth, WavesAndSweepsHaveTheirFrequencies) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        const SynthBuffer b = Synth::Tone(w, 220, 1);
        EXPECT_NEAR(CrossingRate(b, 0, 1), 220, 2) << int(w);
        EXPECT_LE(Synth::Peak(b), 1.2f) << int(w);  // band-limiting overshoots a little at most
        EXPECT_GE(Synth::Peak(b), 0.9f) << int(w);
    }
    // Exponential: the middle of a 200 → 800 Hz sweep is at 400 Hz; linear: at 500 Hz.
    const SynthBuffer ex = Synth::Sweep(Wave::Sine, 200, 800, 2, SweepShape::Exponential);
    const SynthBuffer lin = Synth::Sweep(Wave::Sine, 200, 800, 2, SweepShape::Linear);
    EXPECT_NEAR(CrossingRate(ex, 0.95f, 1.05f), 400, 25);
    EXPECT_NEAR(CrossingRate(lin, 0.95f, 1.05f), 500, 25);
    // This window is centred at 1.95 s of 2 s, where the sweep is at 200 * 4^0.975, about 773 Hz.
    // The one below is centred at 0.05 s, about 207 Hz.
    EXPECT_NEAR(CrossingRate(ex, 1.9f, 2.0f), 780, 40);
    EXPECT_NEAR(CrossingRate(ex, 0.0f, 0.1f), 210, 25);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t;
        float length;
        float level;
    };
    // In the 1 s sound the release starts at 0.8 s, so 0.9 s is halfway from the sustain level 0.5
    // to 0. In the 0.2 s sound only 0.1 s is left after the attack, so 0.15 s is halfway from the
    // peak 1 to 0.
    const Case cases[] = {
        {0.0f, 1, 0},
        {0.05f, 1, 0.5f},
        {0.1f, 1, 1},
        {0.15f, 1, 0.75f},
        {0.5f, 1, 0.5f},
        {0.9f, 1, 0.25f},
        {1.0f, 1, 0},
        {-1.0f, 1, 0},
        // Too short for its release: the attack stays, the release is cut to what is left.
        {0.1f, 0.2f, 1.0f},
        {0.15f, 0.2f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Synth::EnvelopeAt(env, c.t, c.length), c.level, 1e-4f)
            << "t=" << c.t << " length=" << c.length;

    SynthBuffer b = Ones(1);
    Synth::ApplyEnvelope(b, env);
    // One sample or more from each phase: start, mid-attack, peak, hold, mid-release (0.9 s) and
    // the very last.
    for (std::size_t i : {0u, 2205u, 4410u, 22050u, 39690u, 44099u})
        EXPECT_NEAR(b.samples[i], Synth::EnvelopeAt(env, float(i) / 44100, 1), 1e-5f) << i;
    // The last sample lies one step before the end, so it is not exactly 0: 0.5 * (1 / 44100) /
    // 0.2 is about 0.00006.
    EXPECT_LT(b.samples.back(), 0.001f);  // ends at silence: no click
}

TEST(Synth, NoiseIsSeededAndFiltersDarkenIt) {
    const SynthBuffer a = Synth::Noise(0.5f, NoiseColor::White, 7);
    EXPECT_EQ(a.samples, Synth::Noise(0.5f, NoiseColor::White, 7).samples);
    EXPECT_NE(a.samples, Synth::Noise(0.5f, NoiseColor::White, 8).samples);

    const float white = CrossingRate(a, 0, 0.5f);
    const float pink = CrossingRate(Synth::Noise(0.5f, NoiseColor::Pink, 7), 0, 0.5f);
    const float rumble = CrossingRate(Synth::Noise(0.5f, NoiseColor::White, 7, 200), 0, 0.5f);
    // Independent neighbouring samples cross upwards in about one pair of four, which is near
    // 11000 per second at 44100 Hz; 5000 leaves ample room.
    EXPECT_GT(white, 5000);
    EXPECT_LT(pink, white * 0.6f);
    EXPECT_LT(rumble, 400) << white;

    SynthBuffer loud = Synth::Tone(Wave::Sine, 100, 0.1f);
    // Lifts the peak to about 3, so Normalize has to scale down here.
    Synth::Gain(loud, 3);
    Synth::Normalize(loud, 0.5f);
    EXPECT_NEAR(Synth::Peak(loud), 0.5f, 1e-5f);
    SynthBuffer quiet = Synth::Silence(0.1f);
    // Silence has no peak to scale by, so the buffer must stay at zero.
    Synth::Normalize(quiet);
    EXPECT_EQ(Synth::Peak(quiet), 0);
}

TEST(Synth, SilentModeKeepsLengthsAndMakesNoSound) {
    Synth::SetSilent(true);
    const SynthBuffer tone = Synth::Tone(Wave::Square, 440, 0.25f);
    const SynthBuffer sweep = Synth::Sweep(Wave::Saw, 200, 800, 0.5f, SweepShape::Exponential);
    const SynthBuffer noise = Synth::Noise(0.1f, NoiseColor::Pink, 7, 2000);
    // Has to come before the comparisons, which build their reference buffers with normal sound.
    Synth::SetSilent(false);
    EXPECT_EQ(tone.samples.size(), Synth::Tone(Wave::Square, 440, 0.25f).samples.size());
    EXPECT_EQ(sweep.samples.size(),
              Synth::Sweep(Wave::Saw, 200, 800, 0.5f, SweepShape::Exponential).samples.size());
    EXPECT_EQ(noise.samples.size(), Synth::Noise(0.1f, NoiseColor::Pink, 7, 2000).samples.size());
    // Compared exactly: silent buffers hold zeros, not merely quiet samples.
    for (const SynthBuffer* b : {&tone, &sweep, &noise}) EXPECT_EQ(Synth::Peak(*b), 0.0f);
    EXPECT_GT(Synth::Peak(Synth::Tone(Wave::Square, 440, 0.25f)), 0.5f);  // off again
}
