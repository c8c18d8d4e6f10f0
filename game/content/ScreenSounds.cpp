#include "game/content/ScreenSounds.h"

#include "engine/audio/Synth.h"

namespace {

using vx::Adsr;
using vx::Synth;
using vx::SynthBuffer;
using vx::Wave;

AudioClipData Data(const char* name, SynthBuffer b, float volume) {
    AudioClipData d;
    d.Clip = Synth::ToClip(name, b);
    d.Volume = volume;
    return d;
}

// A short bell: a sine with a quieter octave, struck and left to ring.
SynthBuffer Bell(float freq, float seconds) {
    SynthBuffer t = Synth::Tone(Wave::Sine, freq, seconds);
    Synth::MixInto(t, Synth::Tone(Wave::Sine, freq * 2.01f, seconds), 0, 0.35f);
    Synth::MixInto(t, Synth::Tone(Wave::Triangle, freq * 3.0f, seconds), 0, 0.08f);
    Synth::ApplyEnvelope(t, Adsr{0.003f, 0.06f, 0.3f, seconds * 0.7f});
    return t;
}

ScreenSounds Make() {
    ScreenSounds s;
    // Press: a dull tick of filtered noise over a low blip.
    SynthBuffer click = Synth::Noise(0.035f, vx::NoiseColor::White, 7, 2500);
    Synth::MixInto(click, Synth::Sweep(Wave::Sine, 520, 260, 0.035f), 0, 0.8f);
    Synth::ApplyEnvelope(click, Adsr{0.001f, 0.01f, 0.3f, 0.02f});
    Synth::Normalize(click, 0.8f);
    s.ButtonDown = Data("ui_button_down", click, 0.45f);

    // Release: a rising bubble pop.
    SynthBuffer pop = Synth::Sweep(Wave::Sine, 420, 980, 0.07f);
    Synth::ApplyEnvelope(pop, Adsr{0.002f, 0.02f, 0.5f, 0.04f});
    Synth::Normalize(pop, 0.8f);
    s.ButtonUp = Data("ui_button_up", pop, 0.4f);

    // A finished stage: a bright rising major arpeggio.
    SynthBuffer pod = Synth::Silence(0.7f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) Synth::MixInto(pod, Bell(notes[i], 0.4f), 0.08f * float(i), 0.5f);
    Synth::Normalize(pod, 0.85f);
    s.PodPurchased = Data("ui_pod_purchased", pod, 0.8f);

    // Coins: a quick glittering run of high bells.
    SynthBuffer coins = Synth::Silence(0.6f);
    const float run[] = {1318.5f, 1567.98f, 1975.53f, 1567.98f, 2093.0f};
    for (int i = 0; i < 5; ++i) Synth::MixInto(coins, Bell(run[i], 0.25f), 0.06f * float(i), 0.4f);
    Synth::Normalize(coins, 0.8f);
    s.CoinsCollected = Data("ui_coins", coins, 0.7f);
    return s;
}

}  // namespace

const ScreenSounds& ScreenSounds::Get() {
    static const ScreenSounds sounds = Make();
    return sounds;
}
