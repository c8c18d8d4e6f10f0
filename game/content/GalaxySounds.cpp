/*
 * Synthesizes three clips from layered tones, sweeps and noise. Each public function mixes its
 * layers inside a static initializer, so the work is done on its first call and later calls hand
 * out the stored result. All three end in Clip, which levels the finished mix before attaching
 * volume and looping.
 */
#include "game/content/GalaxySounds.h"

#include "engine/audio/Synth.h"

namespace GalaxySounds {

namespace {
using vx::Synth;
using vx::SynthBuffer;
using vx::Wave;

// The buffer comes by value, so levelling it leaves the caller's mix alone. Since every mix is
// normalized alike, `volume` is what sets one clip against another.
AudioClipData Clip(const char* name, SynthBuffer buffer, float volume, bool loop = false) {
    Synth::Normalize(buffer, 0.85f);
    AudioClipData c;
    c.Clip = Synth::ToClip(name, buffer);
    c.Volume = volume;
    c.Loop = loop;
    return c;
}
}  // namespace

AudioClipData Flying() {
    static AudioClipData c = [] {
        // Two detuned low tones and filtered noise; whole periods so the loop has no click.
        SynthBuffer out = Synth::Tone(Wave::Triangle, 110, 2.0f);
        // In 2 seconds 110 Hz runs 220 periods and 165 Hz runs 330; a new length or pitch must
        // keep both counts whole.
        Synth::MixInto(out, Synth::Tone(Wave::Sine, 165, 2.0f), 0, 0.5f);
        SynthBuffer air = Synth::Noise(2.0f, vx::NoiseColor::Pink, 77u, 900);
        Synth::MixInto(out, air, 0, 0.35f);
        return Clip("GalaxyShipFlying", out, 0.35f, true);
    }();
    return c;
}

AudioClipData Launch() {
    static AudioClipData c = [] {
        SynthBuffer whoosh = Synth::Noise(1.1f, vx::NoiseColor::Pink, 5u, 3000);
        Synth::ApplyEnvelope(whoosh, {0.25f, 0.3f, 0.5f, 0.5f});
        SynthBuffer rise = Synth::Sweep(Wave::Sine, 180, 720, 1.0f);
        Synth::ApplyEnvelope(rise, {0.05f, 0.2f, 0.7f, 0.4f});
        SynthBuffer out = Synth::Silence(1.2f);
        Synth::MixInto(out, whoosh, 0, 0.7f);
        Synth::MixInto(out, rise, 0.05f, 0.5f);
        return Clip("GalaxyShipLaunch", out, 0.8f);
    }();
    return c;
}

AudioClipData Land() {
    static AudioClipData c = [] {
        SynthBuffer out = Synth::Silence(1.4f);
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i) {
            SynthBuffer n = Synth::Tone(Wave::Triangle, notes[i], 0.9f);
            Synth::ApplyEnvelope(n, {0.01f, 0.15f, 0.5f, 0.5f});
            // The last note starts at 0.27 and lasts 0.9, ending at 1.17, inside the 1.4 of
            // silence laid down first.
            Synth::MixInto(out, n, 0.09f * float(i), 0.45f);
        }
        return Clip("GalaxyShipLand", out, 0.8f);
    }();
    return c;
}

}  // namespace GalaxySounds
