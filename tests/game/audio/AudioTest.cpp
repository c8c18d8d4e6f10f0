// The sound pool, the sound switch, the temporary mute, clip-length reservations, the music
// source and the vibration switch.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefStore.h"
#include "game/audio/AudioButtons.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMusicSource.h"
#include "game/audio/HapticsManager.h"
#include "tests/game/support/LogCapture.h"

namespace {

// Builds a sine tone at 440 of the given length. Two calls with equal arguments still have to
// count as two different clips: the music test tells a from b by nothing else.
AudioClipData Sound(float seconds, float pitch = 1, bool loop = false) {
    AudioClipData d;
    d.Clip = vx::Synth::ToClip("tone", vx::Synth::Tone(vx::Wave::Sine, 440, seconds));
    d.Pitch = pitch;
    d.Loop = loop;
    return d;
}

struct AudioTest : ::testing::Test {
    vx::Engine engine;
    AudioManager* audio = nullptr;

    void SetUp() override {
        // The in-memory preferences go in before the manager is created, so settings kept there
        // start empty for each test.
        vx::SetPrefs(vx::PrefStore::InMemory());
        vx::BuildScope build;
        audio = vx::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    void Frames(int n = 1) { engine.RunFrames(n); }
    // Counts reservations by the InUse flag, not by whether a source is audible or still playing.
    int InUse() const {
        int n = 0;
        for (const auto& p : audio->Pool()) n += p->InUse ? 1 : 0;
        return n;
    }
};

TEST_F(AudioTest, TheEleventhSimultaneousSoundGrowsThePoolByOneWithAWarning) {
    Frames();
    testsupport::LogCapture log;
    const AudioClipData s = Sound(1.0f);
    ASSERT_EQ(audio->PoolSize(), 10u);
    // With every source free, the last one of the pool is taken.
    EXPECT_EQ(audio->PlaySFX(s), audio->Pool().back()->ASource.Get());
    // Starts at 1 because the call above already took a source: ten more make eleven against a
    // pool of ten. No frame runs in between, so no source can be given back.
    for (int i = 1; i < 11; ++i) audio->PlaySFX(s);
    EXPECT_EQ(audio->PoolSize(), 11u);
    // Exactly one warning: the first ten sounds must not log it, only the one that grows the pool.
    EXPECT_EQ(log.Count("Creating new Audio Source. There are a lot of simultaneous SFX playing, "
                        "consider optimizing."),
              1);
    EXPECT_EQ(audio->PlaySFX(AudioClipData{}), nullptr);  // no clip: nothing, and logged
    EXPECT_EQ(log.Count("Trying to play null audio clip!"), 1);
}

TEST_F(AudioTest, ASourceStaysReservedForTheClipsLengthWhateverItsPitch) {
    Frames();
    // At pitch 2 this 2 s clip would be over after 1 s, yet the source must still be reserved at
    // 1.9 s and free at 2.1 s. The reservation is the clip's length, not divided by the pitch.
    audio->PlaySFX(Sound(2.0f, 2.0f));
    engine.RunSeconds(1.9f);
    EXPECT_EQ(InUse(), 1);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(InUse(), 0);
    audio->PlaySFX(Sound(0.1f, 1, true));  // a loop keeps its source for good
    // Fifty times the clip's 0.1 s, so a reservation timed by length would have ended long before.
    engine.RunSeconds(5);
    EXPECT_EQ(InUse(), 1);
}

TEST_F(AudioTest, SoundOffPlaysMutedAndSoundOnUnmutesEverySourceAtOnce) {
    Frames();
    audio->SetSFXMuted(true);
    EXPECT_TRUE(AudioManager::IsSFXMuted());
    // With sound off the call still starts the clip and hands out its source, which is what lets
    // the sound become audible partway through.
    vx::AudioSource* s = audio->PlaySFX(Sound(3));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(s->Mute());
    // No frame or new sound follows, so the switch itself has to reach the source that is already
    // playing.
    audio->SetSFXMuted(false);
    EXPECT_FALSE(s->Mute());
    EXPECT_FALSE(AudioManager::IsSFXMuted());
}

TEST_F(AudioTest, ClearingTheTemporaryMuteLeavesPlayingSoundsMutedUntilReused) {
    Frames();
    vx::AudioSource* playing = audio->PlaySFX(Sound(3));
    // The temporary mute is lopsided: setting it mutes a playing source at once, but clearing it
    // does not touch that source again.
    audio->SetTemporaryMuted(true);
    EXPECT_TRUE(playing->Mute());
    audio->SetTemporaryMuted(false);
    EXPECT_TRUE(playing->Mute());
    vx::AudioSource* next = audio->PlaySFX(Sound(3));
    // The first source is still reserved for its 3 s, so the new sound gets another one, and that
    // one starts unmuted.
    EXPECT_NE(next, playing);
    EXPECT_FALSE(next->Mute());
}

TEST_F(AudioTest, TheMusicKeepsPlayingWhenAskedForTheSameClip) {
    const AudioClipData a = Sound(10), b = Sound(10);
    {
        vx::BuildScope build;
        vx::GameObject::Create("Music")->AddComponent<AudioMusicSource>();
    }
    Frames();
    AudioMusicSource::ChangeClip(a);
    vx::AudioSource* music = AudioMusicSource::Instance()->Source();
    engine.RunSeconds(1);
    const float at = music->Time();
    // Guards the next check: only a position well past the start can tell continued playback from
    // a restart.
    ASSERT_GT(at, 0.5f);
    AudioMusicSource::ChangeClip(a);
    // No frame ran since the position was read, so asking for the same clip must leave it exactly
    // where it was.
    EXPECT_FLOAT_EQ(music->Time(), at);
    AudioMusicSource::ChangeClip(b);
    EXPECT_EQ(music->Clip(), b.Clip);
    EXPECT_LT(music->Time(), 0.1f);
    // Sound() left Loop at false, so the looping comes from the music source and not from the clip
    // data.
    EXPECT_TRUE(music->Loop());
}

TEST(HapticsTest, ANewSaveVibratesAndTwoTogglesLeaveTheSettingAsItWas) {
    vx::SetPrefs(vx::PrefStore::InMemory());
    vx::Engine engine;
    ButtonToggleHaptics* toggle;
    vx::GameObject *on, *off;
    {
        vx::BuildScope build;
        vx::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
        vx::GameObject* button = vx::GameObject::Create("vibration");
        toggle = button->AddComponent<ButtonToggleHaptics>();
        on = vx::GameObject::Create("On", &button->transform());
        off = vx::GameObject::Create("Off", &button->transform());
        // Both content objects are assigned before the first frame, after which they must already
        // show the current setting.
        toggle->m_contentEnabled = on;
        toggle->m_contentDisabled = off;
    }
    engine.RunFrames(1);
    EXPECT_TRUE(HapticsManager::HapticsEnabled);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    toggle->Toggle();
    EXPECT_FALSE(HapticsManager::IsHapticsEnabled());
    EXPECT_TRUE(off->ActiveSelf());
    toggle->Toggle();
    EXPECT_TRUE(HapticsManager::IsHapticsEnabled());
    EXPECT_TRUE(on->ActiveSelf());
}

}  // namespace
