/*
 * Synthesizes each sound from tones, sweeps and noise the first time it is asked for. The private
 * builders shape layers with envelopes and mix them into a silent buffer at a start time and gain;
 * Clip then levels the result and attaches its playback volume. Function-local statics keep the
 * finished clips, so the first call bears the cost of synthesis and the returned references stay
 * valid while the program runs.
 */
#include "game/content/WorldSounds.h"

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"

namespace WorldSounds {

namespace {
using vx::Synth;
using vx::SynthBuffer;
using vx::Wave;

// Takes the buffer by value because normalizing changes it in place. Since every sound is levelled
// to 0.85 here, the gains inside a builder only balance its layers; loudness between sounds is set
// by volume.
AudioClipData Clip(const std::string& name, SynthBuffer buffer, float volume) {
    Synth::Normalize(buffer, 0.85f);
    AudioClipData c;
    c.Clip = Synth::ToClip(name, buffer);
    c.Volume = volume;
    return c;
}

// A rising two-note "hup!" as a figure steps into the tower.
SynthBuffer Board() {
    SynthBuffer a = Synth::Sweep(Wave::Triangle, 520, 780, 0.07f);
    Synth::ApplyEnvelope(a, {0.004f, 0.03f, 0.6f, 0.03f});
    SynthBuffer b = Synth::Sweep(Wave::Triangle, 900, 1250, 0.09f);
    Synth::ApplyEnvelope(b, {0.004f, 0.03f, 0.5f, 0.05f});
    SynthBuffer out = Synth::Silence(0.2f);
    Synth::MixInto(out, a, 0.0f, 0.8f);
    // Starts 0.01 s after the first note's 0.07 s end, so the two stay distinct, and finishes at
    // 0.17 s, inside the 0.2 s buffer.
    Synth::MixInto(out, b, 0.08f, 0.7f);
    return out;
}

// Mission control through a small speaker: a squelch, chirpy syllables in a narrow band and a
// closing beep. Each line has its own rhythm and pitch.
SynthBuffer Radio(int line) {
    SynthBuffer out = Synth::Silence(1.6f);
    SynthBuffer squelch =
        Synth::Noise(0.12f, vx::NoiseColor::White, 31u + std::uint32_t(line), 3500);
    Synth::ApplyEnvelope(squelch, {0.002f, 0.05f, 0.3f, 0.05f});
    Synth::MixInto(out, squelch, 0.0f, 0.35f);
    const int syllables = 6 + line * 2;
    float t = 0.14f;
    for (int i = 0; i < syllables; ++i) {
        const float base = 330.0f + 60.0f * float((i * 7 + line * 3) % 5);
        const float len = 0.06f + 0.03f * float((i + line) % 3);
        SynthBuffer s = Synth::Sweep(Wave::Square, base, base * (i % 2 ? 1.25f : 0.82f), len);
        Synth::LowPass(s, 2200);
        Synth::ApplyEnvelope(s, {0.006f, 0.02f, 0.7f, 0.02f});
        Synth::MixInto(out, s, t, 0.35f);
        // Every third syllable is followed by a longer gap, which groups the chirps into words.
        t += len + (i % 3 == 2 ? 0.07f : 0.02f);
    }
    SynthBuffer beep = Synth::Tone(Wave::Sine, 1400, 0.12f);
    Synth::ApplyEnvelope(beep, {0.005f, 0.02f, 0.8f, 0.04f});
    Synth::MixInto(out, beep, t + 0.05f, 0.4f);
    return out;
}

// Ratchets and taps of the scaffolding going up.
SynthBuffer ConstructBegin() {
    SynthBuffer out = Synth::Silence(0.9f);
    for (int i = 0; i < 9; ++i) {
        SynthBuffer click =
            Synth::Noise(0.025f, vx::NoiseColor::White, 50u + std::uint32_t(i), 6000);
        Synth::ApplyEnvelope(click, {0.001f, 0.01f, 0.2f, 0.01f});
        Synth::MixInto(out, click, 0.08f * float(i), 0.6f);
        // Taps fall on clicks 0, 3 and 6, climbing through 660, 780 and 900 Hz as the work
        // proceeds.
        if (i % 3 == 0) {
            SynthBuffer tap = Synth::Tone(Wave::Triangle, 660.0f + 40.0f * float(i), 0.05f);
            Synth::ApplyEnvelope(tap, {0.002f, 0.02f, 0.3f, 0.02f});
            Synth::MixInto(out, tap, 0.08f * float(i), 0.4f);
        }
    }
    return out;
}

// A heavy clunk and a bright ding: the pod is in place.
SynthBuffer ConstructEnd() {
    SynthBuffer out = Synth::Silence(0.7f);
    SynthBuffer thud = Synth::Sweep(Wave::Sine, 160, 55, 0.25f);
    Synth::ApplyEnvelope(thud, {0.002f, 0.08f, 0.4f, 0.12f});
    Synth::MixInto(out, thud, 0.0f, 0.9f);
    SynthBuffer ding = Synth::Tone(Wave::Sine, 1318.5f, 0.45f);
    SynthBuffer over = Synth::Tone(Wave::Sine, 2637.0f, 0.45f);
    // The octave overtone goes in before the envelope is applied, so both tones fade as one bell.
    Synth::MixInto(ding, over, 0.0f, 0.3f);
    Synth::ApplyEnvelope(ding, {0.003f, 0.05f, 0.5f, 0.3f});
    Synth::MixInto(out, ding, 0.12f, 0.5f);
    return out;
}

// The visitors' radio ping: two short high blips, quiet enough to repeat every two seconds.
SynthBuffer VisitorPing() {
    SynthBuffer out = Synth::Silence(0.3f);
    for (int i = 0; i < 2; ++i) {
        SynthBuffer blip = Synth::Tone(Wave::Sine, 1760, 0.06f);
        Synth::ApplyEnvelope(blip, {0.003f, 0.02f, 0.6f, 0.03f});
        Synth::MixInto(out, blip, 0.11f * float(i), 0.6f);
    }
    return out;
}
}  // namespace

const AudioClipData& AstronautBoard() {
    static const AudioClipData c = Clip("AstronautBoard", Board(), 0.6f);
    return c;
}

const std::vector<AudioClipData>& LaunchRadio() {
    // The lambda fills the vector once; the index passed to Radio picks rhythm and pitch as well
    // as the clip's name.
    static const std::vector<AudioClipData> lines = [] {
        std::vector<AudioClipData> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(Clip("LaunchRadio" + std::to_string(i), Radio(i), 0.55f));
        return v;
    }();
    return lines;
}

const AudioClipData& PodConstructBegin() {
    static const AudioClipData c = Clip("PodConstructBegin", ConstructBegin(), 0.6f);
    return c;
}

const AudioClipData& PodConstructEnd() {
    static const AudioClipData c = Clip("PodConstructEnd", ConstructEnd(), 0.7f);
    return c;
}

const AudioClipData& VisitorBeep() {
    static const AudioClipData c = Clip("VisitorBeep", VisitorPing(), 0.35f);
    return c;
}

}  // namespace WorldSounds
