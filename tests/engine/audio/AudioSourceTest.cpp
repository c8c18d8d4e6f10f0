/*
 * Plays generated tones through AudioSource on three footings: the null device, no audio system at
 * all, and an OpenAL loopback device. In the first two, engine.RunFrames moves the sound on and
 * the tests read Time and IsPlaying. In the loopback test no engine frame runs; device.Render both
 * advances the sound and returns the samples to measure. The engine gets a raw pointer to each
 * system, while the test keeps ownership.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

using namespace vx;

namespace {

std::shared_ptr<AudioClip> ToneClip(float seconds, float frequency = 440) {
    return Synth::ToClip("tone", Synth::Tone(Wave::Sine, frequency, seconds));
}

// Root mean square: about 0.707 for a full-scale sine, whatever its frequency. An empty buffer
// gives 0 instead of a division by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsole(false); }
    // TearDown also runs when an ASSERT leaves the test body early, so the console log comes back
    // on for later tests.
    void TearDown() override { Log::SetConsole(true); }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }

    // As a fixture member the engine outlives the systems, which are locals of the test bodies and
    // go first.
    Engine engine;
};

}  // namespace

TEST_F(AudioTest, NullDeviceTracksHowLongSoundsPlay) {
    auto system = AudioSystem::Create(true);
    ASSERT_TRUE(system->Device().IsNull());
    engine.AddSubsystem(system.get());

    struct Case {
        const char* what;
        bool loop;
        float pitch;
        int framesStillPlaying;  // at 1/60 s per frame
    };
    // A 1 s clip: 59 frames in it still plays, one more and it is over; pitch 2 halves that;
    // a loop never ends.
    const Case cases[] = {
        {"one second", false, 1, 59},
        {"double pitch", false, 2, 29},
        {"loop", true, 1, 600},
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(ToneClip(1));
        s->SetLoop(c.loop);
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->IsPlaying()) << c.what;
        // 59 frames are 0.983 s; at pitch 2, 29 frames cover 0.967 s of the clip. Both stop just
        // short of the end.
        engine.RunFrames(c.framesStillPlaying);
        EXPECT_TRUE(s->IsPlaying()) << c.what;
        // For the loop, 600 frames are 10 s of a 1 s clip, so the time has to wrap instead of
        // adding up.
        EXPECT_LT(s->Time(), s->ClipLength()) << c.what;
        engine.RunFrames(1);
        EXPECT_EQ(s->IsPlaying(), c.loop) << c.what;
    }
}

TEST_F(AudioTest, PauseStopMuteAndActivationOnTheNullDevice) {
    auto system = AudioSystem::Create(true);
    engine.AddSubsystem(system.get());
    AudioSource* s = MakeSource(ToneClip(2));
    s->Play();
    engine.RunFrames(30);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f);

    // Pausing keeps the position: the next 30 frames add nothing, and after UnPause the time goes
    // on from 0.5 s to 1.0 s.
    s->Pause();
    engine.RunFrames(30);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f);
    s->UnPause();
    engine.RunFrames(30);
    EXPECT_NEAR(s->Time(), 1.0f, 1e-4f);

    s->SetMute(true);  // silent, but the sound goes on
    EXPECT_TRUE(s->IsPlaying());
    s->SetTime(1.5f);
    EXPECT_NEAR(s->Time(), 1.5f, 1e-4f);

    // The time is game time: a frozen game holds its sounds.
    Time::SetTimeScale(0);
    // At normal speed these 60 frames would carry the 2 s clip from 1.5 s past its end.
    engine.RunFrames(60);
    EXPECT_NEAR(s->Time(), 1.5f, 1e-4f);
    // The scale is set through a static call, not on the fixture's engine, so it is put back
    // before going on.
    Time::SetTimeScale(1);

    // Unlike Pause, Stop rewinds to 0.
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0);

    // Changing the clip stops the sound.
    s->Play();
    s->SetClip(ToneClip(1));
    EXPECT_FALSE(s->IsPlaying());

    // Play-on-awake plays on every activation; deactivation stops the sound.
    s->SetPlayOnAwake(true);
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    // No Play call here: the activation alone has to start the sound.
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->IsPlaying());

    // Bad calls are refused without harm.
    AudioSource* empty = MakeSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    // The source was playing again from the activation above. Once its object is inactive, an
    // explicit Play must not start it either.
    s->gameObject().SetActive(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    // Out-of-range values are clamped, not ignored: the pitch goes to its lower limit, the volume
    // to 1.
    s->SetPitch(-5);
    EXPECT_FLOAT_EQ(s->Pitch(), AudioSource::kMinPitch);
    s->SetVolume(7);
    EXPECT_FLOAT_EQ(s->Volume(), 1);
}

TEST_F(AudioTest, SourcesKeepTheirStateWithoutAnAudioSystem) {
    AudioSource* s = MakeSource(ToneClip(0.5f));
    s->Play();
    // With no device to ask, the source has to count the time itself: 29 frames are 0.483 s of the
    // 0.5 s clip, and the 30th ends it.
    engine.RunFrames(29);
    EXPECT_TRUE(s->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(s->IsPlaying());

    // A system that goes away mid-sound hands the state back to the source, which goes on.
    auto system = AudioSystem::Create(true);
    // The source is older than this system, yet its next Play must take a voice on the new device.
    engine.AddSubsystem(system.get());
    s->Play();
    engine.RunFrames(12);
    auto* device = dynamic_cast<NullAudioDevice*>(&system->Device());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->VoiceCount(), 1u);
    // The engine runs on after this although it was given only a raw pointer, so the system must
    // have left it by the time reset returns. device dangles from here on.
    system.reset();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2f, 1e-4f);
    // 12 frames before the handover and 18 after make 30, the full 0.5 s.
    engine.RunFrames(18);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, DestroyedSourcesFreeTheirVoices) {
    auto system = AudioSystem::Create(true);
    engine.AddSubsystem(system.get());
    auto* device = dynamic_cast<NullAudioDevice*>(&system->Device());
    ASSERT_NE(device, nullptr);
    AudioSource* s = MakeSource(ToneClip(1));
    s->Play();
    // The voice is taken by Play itself, before any frame runs.
    EXPECT_EQ(device->VoiceCount(), 1u);
    EXPECT_EQ(system->SourceCount(), 1u);
    GameObject::Destroy(&s->gameObject());
    // Destroy gets one frame to take effect before the counts are read; s must not be used after
    // it.
    engine.RunFrames(1);
    EXPECT_EQ(device->VoiceCount(), 0u);
    EXPECT_EQ(system->SourceCount(), 0u);
}

TEST_F(AudioTest, ADeviceThatDoesNotOpenGivesTheNullDevice) {
    auto device = AudioDevice::Open("no such sound card");
    // A failed open still returns an object, so the result can be used without a null check.
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsNull());
    // Whatever this machine has, asking for real output never fails outright.
    auto system = AudioSystem::Create(false);
    ASSERT_NE(system, nullptr);
    engine.AddSubsystem(system.get());
    AudioSource* s = MakeSource(ToneClip(0.1f));
    s->Play();
    // Nothing is expected of the sound itself, since which device opened depends on the machine.
    engine.RunFrames(2);
}

TEST_F(AudioTest, LoopbackRendersPlayedSoundAndSilenceWhenMuted) {
    auto system = std::make_unique<AudioSystem>(AudioDevice::OpenLoopback(44100));
    if (system->Device().IsNull()) GTEST_SKIP() << "no OpenAL loopback device here";
    engine.AddSubsystem(system.get());
    AudioDevice& device = system->Device();
    constexpr int kFrames = 4410;  // 0.1 s

    EXPECT_LT(Rms(device.Render(kFrames)), 1e-6f) << "silence before anything plays";

    AudioSource* s = MakeSource(ToneClip(1));
    s->SetLoop(true);
    s->Play();
    // 0.1 s holds 44 whole periods of 440 Hz, so the level does not depend on the phase at which a
    // block starts.
    const float full = Rms(device.Render(kFrames));
    EXPECT_GT(full, 0.1f);

    s->SetVolume(0.5f);
    device.Render(256);  // let the mixer's gain ramp settle
    const float half = Rms(device.Render(kFrames));
    // Comparing with the full level keeps the check independent of the device's overall gain.
    EXPECT_NEAR(half / full, 0.5f, 0.05f);

    s->SetMute(true);
    device.Render(256);
    EXPECT_LT(Rms(device.Render(kFrames)), 1e-4f);
    EXPECT_TRUE(s->IsPlaying());

    // A short clip ends on the device by itself once enough has been mixed.
    AudioSource* blip = MakeSource(ToneClip(0.05f, 880));
    // The looping tone is still muted, so what is measured now comes from the blip alone.
    blip->Play();
    EXPECT_TRUE(blip->IsPlaying());
    EXPECT_GT(Rms(device.Render(1000)), 0.05f);
    // The blip is 0.05 s, or 2205 samples: the 1000 frames above lie inside it, and these 4410 run
    // past its end.
    device.Render(kFrames);
    EXPECT_FALSE(blip->IsPlaying());
    s->Stop();
    device.Render(256);
    EXPECT_LT(Rms(device.Render(kFrames)), 1e-6f);
}
