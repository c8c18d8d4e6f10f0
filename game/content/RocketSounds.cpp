/*
 * Synthesizes the rocket's sound effects in code and hands them to a SpaceshipSFX. Small builders
 * make a chime, a whoosh and a thud; the effect builders layer these with plain tones and noise
 * and normalize the mix, and Build wraps each result as a clip with its own volume. Sounds runs
 * Build on its first call and keeps that one Set for the rest of the program, and Apply assigns
 * from it. Noise seeds are fixed numbers, so variants differ by their index, not by chance.
 */
#include "game/content/RocketSounds.h"

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "game/flight/SpaceshipSFX.h"

namespace RocketSounds {

namespace {

using vx::Adsr;
using vx::NoiseColor;
using vx::Synth;
using vx::SynthBuffer;
using vx::Wave;

// Wraps a finished buffer as clip data. The effect builders normalize their buffers, so volume is
// where one sound is balanced against another.
AudioClipData Clip(const std::string& name, SynthBuffer buffer, float volume, bool loop = false) {
    AudioClipData d;
    d.Clip = Synth::ToClip(name, buffer);
    d.Volume = volume;
    d.Loop = loop;
    return d;
}

// A bell-like note: a sine with a quieter octave and fifth above, quick attack, long fade.
SynthBuffer Chime(float freq, float seconds, float brightness) {
    SynthBuffer b = Synth::Tone(Wave::Sine, freq, seconds);
    // Brightness scales the overtones and leaves the base note alone: 1.4 mixes them in at 0.49
    // and 0.21, 0.6 at 0.21 and 0.09. They go in before the envelope, so all three tones fade
    // together.
    Synth::MixInto(b, Synth::Tone(Wave::Sine, freq * 2.0f, seconds), 0, 0.35f * brightness);
    Synth::MixInto(b, Synth::Tone(Wave::Triangle, freq * 3.0f, seconds), 0, 0.15f * brightness);
    Synth::ApplyEnvelope(b, Adsr{0.004f, 0.12f, 0.35f, seconds * 0.6f});
    return b;
}

SynthBuffer Arpeggio(const std::vector<float>& notes, float step, float tail, float brightness) {
    // Room for the last chime to ring out: three notes with step 0.07 and tail 0.45 need 0.66 s,
    // and the third starts at 0.14 and lasts 0.52. No notes gives just the silent tail.
    SynthBuffer out = Synth::Silence(step * float(notes.size()) + tail);
    for (std::size_t i = 0; i < notes.size(); ++i)
        Synth::MixInto(out, Chime(notes[i], tail + step, brightness), step * float(i), 0.8f);
    return out;
}

// The two noises take seed and seed + 7, so a caller's one seed settles both layers.
SynthBuffer Whoosh(float seconds, float from, float to, std::uint32_t seed) {
    SynthBuffer n = Synth::Noise(seconds, NoiseColor::Pink, seed, from);
    // Sweep the colour by cross-fading a darker copy in.
    SynthBuffer dark = Synth::Noise(seconds, NoiseColor::Pink, seed + 7, to);
    Synth::Fade(n, 1, 0);
    Synth::Fade(dark, 0, 1);
    Synth::MixInto(n, dark);
    // Shaped after the cross-fade so the sum swells and dies as one sound. The times are fractions
    // of the length, so short and long whooshes keep the same contour.
    Synth::ApplyEnvelope(n, Adsr{seconds * 0.3f, seconds * 0.2f, 0.6f, seconds * 0.4f});
    return n;
}

SynthBuffer Thud(float from, float to, float seconds) {
    SynthBuffer b = Synth::Sweep(Wave::Sine, from, to, seconds);
    Synth::ApplyEnvelope(b, Adsr{0.002f, 0.05f, 0.5f, seconds * 0.7f});
    return b;
}

SynthBuffer Engine() {
    // Tones with whole numbers of cycles in the loop, and noise, so the loop joins cleanly.
    constexpr float kLoop = 2.0f;
    // In the two-second loop 55, 110 and 41 Hz run 110, 220 and 82 cycles. A new pitch must stay a
    // multiple of 0.5 Hz, or its wave jumps at the seam.
    SynthBuffer b = Synth::Noise(kLoop, NoiseColor::Pink, 11, 380);
    Synth::Gain(b, 0.9f);
    SynthBuffer saw = Synth::Tone(Wave::Saw, 55, kLoop);
    // Filtered before it is mixed in, so the low-pass dulls the saw and leaves the noise as it is.
    Synth::LowPass(saw, 240);
    Synth::MixInto(b, saw, 0, 0.5f);
    Synth::MixInto(b, Synth::Tone(Wave::Sine, 110, kLoop), 0, 0.25f);
    Synth::MixInto(b, Synth::Tone(Wave::Sine, 41, kLoop), 0, 0.3f);
    Synth::Normalize(b, 0.7f);
    return b;
}

SynthBuffer Ignition() {
    SynthBuffer b = Whoosh(1.6f, 1800, 300, 21);
    // The rumble climbs from 40 to 90 Hz over the same 1.6 s in which the whoosh darkens; the thud
    // at time 0 gives the first kick.
    SynthBuffer rumble = Synth::Sweep(Wave::Saw, 40, 90, 1.6f);
    Synth::LowPass(rumble, 300);
    Synth::ApplyEnvelope(rumble, Adsr{0.4f, 0.3f, 0.8f, 0.6f});
    Synth::MixInto(b, rumble, 0, 0.7f);
    Synth::MixInto(b, Thud(120, 45, 0.5f), 0, 0.8f);
    Synth::Normalize(b, 0.85f);
    return b;
}

// Rank 0 is the best boost. Any rank outside 0 to 3 gets the single plain note.
SynthBuffer Boost(int rank) {
    // C major steps; better ranks climb higher, ring brighter and add a shimmer.
    const float c5 = 523.25f, e5 = 659.25f, g5 = 783.99f, c6 = 1046.5f, e6 = 1318.5f, g6 = 1568.0f;
    SynthBuffer b;
    switch (rank) {
        case 0:
            b = Arpeggio({c6, e6, g6, c6 * 2, g6 * 2}, 0.055f, 0.55f, 1.4f);
            break;
        case 1:
            b = Arpeggio({e5, g5, c6, e6}, 0.06f, 0.5f, 1.2f);
            break;
        case 2:
            b = Arpeggio({c5, e5, g5}, 0.07f, 0.45f, 1.0f);
            break;
        case 3:
            b = Arpeggio({c5, e5}, 0.08f, 0.4f, 0.8f);
            break;
        default:
            b = Arpeggio({c5}, 0.08f, 0.35f, 0.6f);
            break;
    }
    Synth::MixInto(b, Whoosh(0.5f, 5000, 900, 31 + std::uint32_t(rank)), 0, 0.35f);
    if (rank == 0) {
        SynthBuffer shimmer = Synth::Noise(0.7f, NoiseColor::White, 41, 0);
        Synth::ApplyEnvelope(shimmer, Adsr{0.05f, 0.1f, 0.3f, 0.5f});
        Synth::MixInto(b, shimmer, 0.05f, 0.08f);
    }
    // Overlapping chimes add up, and rank 0 stacks five of them plus the shimmer. Levelling here
    // leaves the loudness steps between ranks to the volumes in Build.
    Synth::Normalize(b, 0.8f);
    return b;
}

SynthBuffer PartLoose(int variant) {
    SynthBuffer b = Thud(150.0f - 20.0f * float(variant), 45, 0.3f);
    // The rattle: a few short noise clicks that fade.
    for (int i = 0; i < 5 + variant; ++i) {
        // With i * 3 + variant, variants 0 to 2 never share a seed, so each click has noise of its
        // own. A fourth variant would start to reuse them.
        SynthBuffer click =
            Synth::Noise(0.03f, NoiseColor::White, 50 + std::uint32_t(i * 3 + variant), 3000);
        Synth::ApplyEnvelope(click, Adsr{0.001f, 0.01f, 0.3f, 0.015f});
        // The integer division i / 2 fades the clicks in pairs: gains 0.5, 0.5, 0.25, 0.25, then
        // about 0.17.
        Synth::MixInto(b, click, 0.08f + 0.045f * float(i), 0.5f / float(1 + i / 2));
    }
    Synth::Normalize(b, 0.8f);
    return b;
}

SynthBuffer Landing(int variant) {
    SynthBuffer b = Whoosh(0.9f, 6000, 600, 60 + std::uint32_t(variant));
    // The touchdown comes at 0.55 s, when the whoosh is already past its peak; variant 1 lands at
    // a slightly higher pitch, 115 instead of 100.
    Synth::MixInto(b, Thud(100.0f + 15.0f * float(variant), 40, 0.45f), 0.55f, 1.0f);
    Synth::Normalize(b, 0.8f);
    return b;
}

SynthBuffer Fanfare() {
    // G4 C5 E5 G5, the last note held: a brassy square softened by a low-pass.
    const std::vector<float> notes{392.0f, 523.25f, 659.25f, 783.99f};
    // One length for each note, in the same order; the loop indexes both lists by the notes'
    // count.
    const std::vector<float> lengths{0.14f, 0.14f, 0.14f, 0.8f};
    SynthBuffer out = Synth::Silence(1.4f);
    float at = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Rendered 0.05 s longer than its slot, so each note overlaps the start of the next. The
        // saw under it is an octave lower.
        SynthBuffer n = Synth::Tone(Wave::Square, notes[i], lengths[i] + 0.05f);
        Synth::MixInto(n, Synth::Tone(Wave::Saw, notes[i] * 0.5f, lengths[i] + 0.05f), 0, 0.4f);
        Synth::LowPass(n, 2200);
        Synth::ApplyEnvelope(n, Adsr{0.01f, 0.05f, 0.75f, 0.08f});
        Synth::MixInto(out, n, at, 0.5f);
        at += lengths[i];
    }
    // Starts with the held note, as 0.42 is the sum of the three short lengths, and rings an
    // octave above it.
    Synth::MixInto(out, Chime(1567.98f, 0.9f, 1.0f), 0.42f, 0.3f);
    Synth::Normalize(out, 0.75f);
    return out;
}

SynthBuffer Explosion(int variant) {
    SynthBuffer b = Synth::Noise(1.4f, NoiseColor::White, 70 + std::uint32_t(variant), 2500);
    Synth::ApplyEnvelope(b, Adsr{0.003f, 0.15f, 0.35f, 1.0f});
    SynthBuffer boom = Synth::Sweep(Wave::Sine, 90.0f - 10.0f * float(variant), 28, 1.3f);
    Synth::ApplyEnvelope(boom, Adsr{0.005f, 0.2f, 0.6f, 0.9f});
    // A gain above 1 lets the boom dominate the noise burst; the final Normalize brings the mix
    // back to level.
    Synth::MixInto(b, boom, 0, 1.3f);
    SynthBuffer crackle = Synth::Noise(0.8f, NoiseColor::Pink, 80 + std::uint32_t(variant), 900);
    Synth::ApplyEnvelope(crackle, Adsr{0.1f, 0.2f, 0.4f, 0.4f});
    Synth::MixInto(b, crackle, 0.25f, 0.5f);
    Synth::Normalize(b, 0.9f);
    return b;
}

// The variant picks a row of the table and must be 0 to 3.
SynthBuffer Astroline(int variant) {
    // Chirpy syllables: short square blips that bend in pitch, like a tiny voice.
    static const float kPitches[4][6] = {{620, 780, 540, 900, 700, 0},
                                         {480, 560, 720, 640, 0, 0},
                                         {820, 700, 880, 600, 760, 980},
                                         {540, 680, 500, 860, 0, 0}};
    SynthBuffer out = Synth::Silence(0.9f);
    float at = 0.02f;
    // A zero ends a short row. The third row has none, so i < 6 must be tested before the table is
    // read.
    for (int i = 0; i < 6 && kPitches[variant][i] > 0; ++i) {
        const float f = kPitches[variant][i];
        // Lengths cycle through 0.07, 0.10 and 0.13 s, and the variant shifts where the cycle
        // starts. The longest line, variant 2, is done by 0.77 s, inside the 0.9 s buffer.
        const float len = 0.07f + 0.03f * float((i + variant) % 3);
        // Even syllables bend up by a quarter, odd ones down by a fifth: 620 rises to 775, then
        // 780 falls to 624.
        SynthBuffer s = Synth::Sweep(Wave::Square, f, f * (i % 2 ? 0.8f : 1.25f), len);
        Synth::LowPass(s, 2600);
        Synth::ApplyEnvelope(s, Adsr{0.006f, 0.02f, 0.7f, 0.03f});
        Synth::MixInto(out, s, at, 0.5f);
        at += len + 0.025f;
    }
    Synth::Normalize(out, 0.7f);
    return out;
}

Set Build() {
    Set s;
    s.engineThrust = Clip("RocketEngine", Engine(), 0.55f, true);
    s.ignition = Clip("RocketIgnition", Ignition(), 0.9f);
    s.boostInsane = Clip("BoostInsane", Boost(0), 1.0f);
    s.boostPerfect = Clip("BoostPerfect", Boost(1), 0.95f);
    s.boostGreat = Clip("BoostGreat", Boost(2), 0.9f);
    s.boostGood = Clip("BoostGood", Boost(3), 0.85f);
    s.boostOK = Clip("BoostOK", Boost(4), 0.8f);
    for (int i = 0; i < 2; ++i)
        s.explosions.push_back(Clip("Explosion" + std::to_string(i), Explosion(i), 1.0f));
    for (int i = 0; i < 2; ++i)
        s.landing.push_back(Clip("Landing" + std::to_string(i), Landing(i), 0.9f));
    for (int i = 0; i < 3; ++i)
        s.partLoose.push_back(Clip("PartLoose" + std::to_string(i), PartLoose(i), 0.7f));
    // Four is as many as the pitch table in Astroline has rows; a fifth line needs a fifth row.
    for (int i = 0; i < 4; ++i)
        s.astrolines.push_back(Clip("Astroline" + std::to_string(i), Astroline(i), 1.0f));
    s.landingFanfare = Clip("LandingFanfare", Fanfare(), 0.8f);
    return s;
}

}  // namespace

const Set& Sounds() {
    // Built once, on the first call, which therefore pays for all the synthesis. Initialization of
    // a local static is thread-safe, and the reference stays valid until the program exits.
    static const Set set = Build();
    return set;
}

// Hands over each member of Set by name, so a sound added to Set and Build needs a line here as
// well to reach the rocket.
void Apply(SpaceshipSFX& sfx) {
    const Set& s = Sounds();
    sfx.m_engineThrust = s.engineThrust;
    sfx.m_ignition = s.ignition;
    sfx.m_boostOK = s.boostOK;
    sfx.m_boostGood = s.boostGood;
    sfx.m_boostGreat = s.boostGreat;
    sfx.m_boostPerfect = s.boostPerfect;
    sfx.m_boostInsane = s.boostInsane;
    sfx.m_explosions = s.explosions;
    sfx.m_landing = s.landing;
    sfx.m_partLoose = s.partLoose;
    sfx.m_astrolines = s.astrolines;
    sfx.m_landingFanfare = s.landingFanfare;
}

}  // namespace RocketSounds
