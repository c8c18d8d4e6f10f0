#include "game/content/GenericSounds.h"

#include "engine/audio/Synth.h"
#include "game/audio/AudioMaster.h"

namespace {

using vx::Adsr;
using vx::Synth;
using vx::SynthBuffer;
using vx::Wave;

// Music is soft and low: half the usual rate is plenty, and halves the start-up cost.
constexpr int kMusicRate = 22050;

// A soft chord that swells and fades, laid end to end so the loop point is silent-free. One
// triangle per note, each a little detuned from the equal-tempered pitch so neighbours beat
// slowly against each other and the pad stays alive.
SynthBuffer Pad(const std::vector<float>& chord, float seconds, float cutoff, float gain) {
    SynthBuffer out = Synth::Silence(seconds, kMusicRate);
    for (std::size_t i = 0; i < chord.size(); ++i) {
        const float detune = 1.0f + 0.002f * float(i % 2 == 0 ? 1 : -1);
        SynthBuffer a = Synth::Tone(Wave::Triangle, chord[i] * detune, seconds, kMusicRate);
        Synth::ApplyEnvelope(a, Adsr{seconds * 0.3f, 0.0f, 1.0f, seconds * 0.3f});
        Synth::MixInto(out, a, 0, 1.0f / float(chord.size()));
    }
    Synth::LowPass(out, cutoff);
    Synth::Normalize(out, gain);
    return out;
}

SynthBuffer Chime(float freq, float seconds) {
    SynthBuffer t = Synth::Tone(Wave::Sine, freq, seconds);
    SynthBuffer o = Synth::Tone(Wave::Sine, freq * 2.0f, seconds);
    Synth::MixInto(t, o, 0, 0.3f);
    Synth::ApplyEnvelope(t, Adsr{0.004f, 0.08f, 0.35f, seconds * 0.6f});
    return t;
}

// A wobbling falling "oh no": the little astronauts' cry.
SynthBuffer Cry(float from, float to, float seconds, std::uint32_t seed) {
    SynthBuffer v = Synth::Sweep(Wave::Saw, from, to, seconds);
    SynthBuffer n = Synth::Noise(seconds, vx::NoiseColor::Pink, seed, 3000);
    Synth::MixInto(v, n, 0, 0.15f);
    Synth::LowPass(v, 2200);
    Synth::ApplyEnvelope(v, Adsr{0.02f, 0.1f, 0.7f, seconds * 0.4f});
    Synth::Normalize(v, 0.7f);
    return v;
}

AudioClipData Data(const char* name, const SynthBuffer& b, float volume = 1) {
    AudioClipData d;
    d.Clip = Synth::ToClip(name, b);
    d.Volume = volume;
    return d;
}

GenericAudio Make() {
    GenericAudio a;
    // C major add9 for the calm sky; A minor with a low root for the loss.
    const SynthBuffer amb1 = Pad({130.81f, 196.0f, 293.66f, 392.0f}, 4.0f, 1400, 0.5f);
    const SynthBuffer amb2 = Pad({110.0f, 164.81f, 246.94f, 329.63f}, 4.0f, 1400, 0.5f);
    a.BG_Ambient = Data("bg_ambient", Synth::Concat({amb1, amb2}), 0.35f);
    const SynthBuffer d1 = Pad({55.0f, 130.81f, 164.81f}, 4.5f, 700, 0.55f);
    const SynthBuffer d2 = Pad({51.91f, 123.47f, 155.56f}, 4.5f, 700, 0.55f);
    a.BG_Death = Data("bg_death", Synth::Concat({d1, d2}), 0.4f);

    SynthBuffer buzz = Synth::Tone(Wave::Square, 110, 0.28f);
    Synth::MixInto(buzz, Synth::Tone(Wave::Square, 116, 0.28f), 0, 0.8f);
    Synth::LowPass(buzz, 1200);
    Synth::ApplyEnvelope(buzz, Adsr{0.005f, 0.05f, 0.8f, 0.08f});
    Synth::Normalize(buzz, 0.6f);
    a.NotEnoughCoins = Data("not_enough_coins", buzz);

    SynthBuffer hs = Chime(659.25f, 0.5f);
    Synth::MixInto(hs, Chime(830.61f, 0.5f), 0.12f);
    Synth::MixInto(hs, Chime(987.77f, 0.7f), 0.24f);
    Synth::MixInto(hs, Chime(1318.5f, 0.9f), 0.36f);
    Synth::Normalize(hs, 0.7f);
    a.NewHighscore = Data("new_highscore", hs);

    SynthBuffer shutter = Synth::Noise(0.09f, vx::NoiseColor::White, 7, 6000);
    Synth::ApplyEnvelope(shutter, Adsr{0.001f, 0.02f, 0.3f, 0.05f});
    const SynthBuffer click = shutter;  // the second blade (never mix a buffer into itself)
    Synth::MixInto(shutter, click, 0.07f, 0.7f);
    Synth::Normalize(shutter, 0.6f);
    a.CameraShutter = Data("camera_shutter", shutter);

    SynthBuffer found = Chime(523.25f, 0.4f);
    Synth::MixInto(found, Chime(659.25f, 0.4f), 0.1f);
    Synth::MixInto(found, Chime(783.99f, 0.4f), 0.2f);
    Synth::MixInto(found, Chime(1046.5f, 1.0f), 0.3f);
    Synth::Normalize(found, 0.7f);
    a.CapsuleFound = Data("capsule_found", found);

    a.Cry = {Data("cry_0", Cry(900, 420, 0.7f, 11)), Data("cry_1", Cry(1100, 500, 0.6f, 12)),
             Data("cry_2", Cry(760, 360, 0.9f, 13)), Data("cry_3", Cry(1250, 650, 0.5f, 14))};
    return a;
}

}  // namespace

void BuildGenericSounds(GenericAudio& audio) {
    static const GenericAudio cached = Make();
    // Each scene gets the clips afresh, but the cries' volumes raised by an explosion stay (the
    // death effect relies on them growing over the process).
    const auto cries = audio.Cry;
    audio = cached;
    if (cries.size() == cached.Cry.size()) audio.Cry = cries;
}
