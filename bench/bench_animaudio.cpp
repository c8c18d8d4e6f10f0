// Costs of animation and sound: a frame of interface animations, building the game's kind of
// synthesized sound at start-up, and mixing one second on the loopback device.

#include <benchmark/benchmark.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace {

// 200 buttons, each looping a squash clip on a child (position, scale x/y) — far more
// animated interface than one screen shows.
void BM_Frame200LoopingPlayers(benchmark::State& state) {
    vx::Engine engine;
    auto clip = vx::AnimationClip::Create("squash");
    clip->SetCurve("Face", vx::TrackProperty::PositionY,
                   vx::AnimationCurve::EaseInOut(0, 0, 0.5f, -8));
    clip->SetCurve("Face", vx::TrackProperty::ScaleX,
                   vx::AnimationCurve::EaseInOut(0, 1, 0.5f, 1.1f));
    clip->SetCurve("Face", vx::TrackProperty::ScaleY,
                   vx::AnimationCurve::EaseInOut(0, 1, 0.5f, 0.9f));
    clip->SetWrap(vx::ClipWrap::PingPong);
    for (int i = 0; i < 200; ++i) {
        auto* button = vx::GameObject::Create("Button");
        vx::GameObject::Create("Face", &button->transform());
        auto* player = button->AddComponent<vx::AnimationPlayer>();
        player->AddClip(clip);
        player->Play();
    }
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
}
BENCHMARK(BM_Frame200LoopingPlayers)->Unit(benchmark::kMicrosecond);

// An explosion: a noise burst with a low boom under it, enveloped and normalised.
void BM_SynthExplosion(benchmark::State& state) {
    for (auto _ : state) {
        auto noise = vx::Synth::Noise(1.2f, vx::NoiseColor::Pink, 5, 3000);
        vx::Synth::ApplyEnvelope(noise, {0.005f, 0.3f, 0.3f, 0.8f});
        auto boom = vx::Synth::Sweep(vx::Wave::Sine, 90, 35, 1.0f);
        vx::Synth::ApplyEnvelope(boom, {0.01f, 0.2f, 0.5f, 0.6f});
        vx::Synth::MixInto(noise, boom, 0, 0.8f);
        vx::Synth::Normalize(noise);
        benchmark::DoNotOptimize(vx::Synth::ToClip("explosion", noise));
    }
}
BENCHMARK(BM_SynthExplosion)->Unit(benchmark::kMillisecond);

// One second of ten sounds at once through OpenAL's mixer.
void BM_LoopbackOneSecondTenVoices(benchmark::State& state) {
    vx::Log::SetConsole(false);
    vx::Engine engine;
    vx::AudioSystem system(vx::AudioDevice::OpenLoopback(44100));
    if (system.Device().IsNull()) {
        state.SkipWithError("no loopback device");
        return;
    }
    auto clip = vx::Synth::ToClip("tone", vx::Synth::Tone(vx::Wave::Saw, 220, 2));
    for (int i = 0; i < 10; ++i) {
        auto* s = vx::GameObject::Create("Speaker")->AddComponent<vx::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetPitch(1 + 0.1f * i);
        s->Play();
    }
    for (auto _ : state) benchmark::DoNotOptimize(system.Device().Render(44100));
}
BENCHMARK(BM_LoopbackOneSecondTenVoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
