// The rocket's effects and sounds: effect groups that ignore or allow a restart, the boost
// effect and sound of each rank, the trail left at touchdown, the engine's fades and the
// astronauts' voice lines.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/SpaceshipSFX.h"
#include "game/solarsystem/VisualFX.h"
#include "tests/game/flight/RocketFixture.h"

namespace {

using testsupport::RocketTest;
using R = BoostRankValue::RankValue;

// Gives the sound tests an audio manager and a five-pod rocket that has run one frame. The tests
// call the ship's effect and sound handlers directly instead of flying a round, then read the
// state of the playing sources before or after stepping frames.
class RocketSoundTest : public RocketTest {
  protected:
    void SetUp() override {
        RocketTest::SetUp();
        audio = vx::GameObject::Create("Audio")->AddComponent<AudioManager>();
        BuildAssembled(5);
        Frames(1);  // first frames: the rocket's sound settings are applied
    }
    // Pool sources that started `clip` in this frame.
    int JustStarted(const std::shared_ptr<const vx::AudioClip>& clip) const {
        // Counts by play position, so it must be called before the next frame: even a 1/60 s step
        // moves a playing source well past the 1e-4 limit.
        int n = 0;
        for (vx::AudioSource* s : vx::GameObject::FindObjectsOfType<vx::AudioSource>())
            if (s->Clip() == clip && s->IsPlaying() && s->Time() < 1e-4f) ++n;
        return n;
    }
    AudioManager* audio = nullptr;
};

TEST_F(RocketTest, ASinglePlayEffectIgnoresARestartUntilStoppedAMultiPlayableOneRestarts) {
    for (bool multi : {false, true}) {
        vx::GameObject* go = vx::GameObject::Create("FX");
        auto* fx = go->AddComponent<VisualFX>();
        auto* ps = go->AddComponent<vx::ParticleSystem>();
        ps->playOnAwake = false;
        // Longer than the frames stepped below, so the second Play meets an effect that is still
        // running.
        ps->duration = 10;
        fx->m_particles.emplace_back(ps);
        fx->m_multiPlayable = multi;

        fx->Play();
        // Ten fixed steps of 0.02 s give about 0.2 s of playback, clear of the 0.1 s checked next.
        Frames(10);
        const float played = ps->PlaybackTime();
        ASSERT_GT(played, 0.1f);
        // No frame runs between this call and the check, so the playback time is either exactly
        // unchanged or exactly zero.
        fx->Play();
        if (multi)
            EXPECT_FLOAT_EQ(ps->PlaybackTime(), 0.0f) << "a multi-playable effect starts over";
        else
            EXPECT_FLOAT_EQ(ps->PlaybackTime(), played) << "a running single-play effect goes on";

        fx->Stop();
        EXPECT_FALSE(ps->IsPlaying());
        fx->Play();
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_FLOAT_EQ(ps->PlaybackTime(), 0.0f) << "after a stop it starts again";
    }
}

TEST_F(RocketSoundTest, EachRankPlaysItsSoundAndOnlyTheThreeBestShowABoostEffect) {
    SpaceshipFX& fx = *Ship()->FX;
    SpaceshipSFX& sfx = *Ship()->SFX;
    struct Row {
        R rank;
        bool effect;
    };
    for (const Row& row : {Row{R::Insane, true}, Row{R::Perfect, true}, Row{R::Great, true},
                           Row{R::Good, false}, Row{R::OK, false}}) {
        const auto clip = sfx.BoostClip(row.rank).Clip;
        ASSERT_NE(clip, nullptr);
        fx.OnStartBoost(row.rank);
        sfx.OnStartBoost(row.rank);
        EXPECT_EQ(JustStarted(clip), 1) << BoostRankValue::RankName(row.rank);
        // Checks all three effects for each rank, so a wrong effect is caught as well as a missing
        // one; for Good and OK all three must be idle.
        for (R other : {R::Insane, R::Perfect, R::Great}) {
            VisualFX* effect = fx.BoostFX(other);
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->IsPlaying(), row.effect && other == row.rank)
                << BoostRankValue::RankName(row.rank) << " vs " << BoostRankValue::RankName(other);
        }
        // The boost is ended before the next rank, whose pass expects the other ranks' effects to
        // be idle.
        fx.OnBoostCompleted();
        Frames(1);
    }
    // Five different chimes, one per rank.
    std::set<const vx::AudioClip*> clips;
    // The set holds clip addresses, so two ranks sharing one clip would leave fewer than five
    // entries.
    for (R r : {R::Insane, R::Perfect, R::Great, R::Good, R::OK})
        clips.insert(sfx.BoostClip(r).Clip.get());
    EXPECT_EQ(clips.size(), 5u);
}

TEST_F(RocketSoundTest, TheEngineFadesInOverTwoSecondsAndOutOverFour) {
    SpaceshipSFX& sfx = *Ship()->SFX;
    // The configured volume is the fade's target; the source's own volume changes while fading.
    const float full = sfx.m_engineThrust.Volume;
    ASSERT_GT(full, 0.0f);
    sfx.StartEngineThrust();
    vx::AudioSource* engineSource = sfx.EngineSource();
    ASSERT_NE(engineSource, nullptr);
    EXPECT_TRUE(engineSource->Loop());
    constexpr float kFrame = 1.0f / 60.0f;
    Seconds(1.0f, kFrame);
    // Halfway through the two-second fade. The 5% margin equals 0.1 s of it, or six frames.
    EXPECT_NEAR(engineSource->Volume(), full * 0.5f, full * 0.05f);
    // Brings the total to 2.1 s, just past the end, so the volume must have settled exactly on its
    // target.
    Seconds(1.1f, kFrame);
    EXPECT_FLOAT_EQ(engineSource->Volume(), full);

    sfx.StopEngineThrust();
    Seconds(2.0f, kFrame);
    // Two of four seconds have passed, so half the volume is left; a fade-out as quick as the
    // fade-in would already be silent.
    EXPECT_NEAR(engineSource->Volume(), full * 0.5f, full * 0.05f);
    Seconds(2.1f, kFrame);
    EXPECT_FLOAT_EQ(engineSource->Volume(), 0.0f);
}

TEST_F(RocketSoundTest, TheFirstAstronautAlwaysSpeaksAndLinesAreTwoSecondsApart) {
    vx::TrueRandom::Seed(20240611);  // the 40% chances repeat on every run
    SpaceshipSFX& sfx = *Ship()->SFX;
    for (const AudioClipData& line : sfx.m_astrolines) EXPECT_FLOAT_EQ(line.Volume, 0.4f);
    // Has to run straight after a spawn call, since JustStarted no longer sees a line once a frame
    // has passed.
    auto speaking = [&] {
        int n = 0;
        for (const AudioClipData& line : sfx.m_astrolines) n += JustStarted(line.Clip);
        return n;
    };
    constexpr float kFrame = 1.0f / 60.0f;
    std::vector<float> spokenAt;
    float t = 0;
    // Fifty walkers cover 15 s, room for several lines even with the two-second gap.
    for (int i = 0; i < 50; ++i) {  // a walker every 0.3 s, as on touchdown
        sfx.OnAstronautSpawnedOnPlanet(i == 0);
        // The time is noted before the wait below, so it is the moment of the spawn call itself.
        if (speaking() > 0) spokenAt.push_back(t);
        Seconds(0.3f, kFrame);
        t += 0.3f;
    }
    ASSERT_FALSE(spokenAt.empty());
    EXPECT_FLOAT_EQ(spokenAt[0], 0.0f);
    // Calls come 0.3 s apart, so six steps (1.8 s) are too soon and seven (2.1 s) are the shortest
    // gap allowed. The small tolerance covers rounding in the summed time.
    for (std::size_t i = 1; i < spokenAt.size(); ++i)
        EXPECT_GE(spokenAt[i] - spokenAt[i - 1], 2.0f - 1e-3f);
    EXPECT_GT(spokenAt.size(), 1u) << "later walkers speak now and then";
}

TEST_F(RocketTest, TheTrailStaysWhereTheRocketTouchedDown) {
    BuildAssembled(5);
    SpaceshipFX& fx = *Ship()->FX;
    ASSERT_TRUE(fx.m_trail);
    const glm::vec3 bottom = Ship()->GetBoundsBottom();
    // Before touchdown the trail sits at the rocket's lowest point.
    EXPECT_NEAR(glm::distance(fx.m_trail->transform().Position(), bottom), 0.0f, 1e-3f);

    fx.OnLandedPlanet();
    const glm::vec3 left = fx.m_trail->transform().Position();
    // Moving the rocket's root carries along whatever is still parented to it, so a trail that had
    // not been detached would fail the position check.
    objects.spaceshipMaster->transform().SetPosition(glm::vec3(30, 40, 0));
    EXPECT_EQ(fx.m_trail->transform().Parent(), nullptr);
    EXPECT_EQ(fx.m_trail->transform().Position(), left);
    ASSERT_NE(fx.LandFX(), nullptr);
    EXPECT_TRUE(fx.LandFX()->IsPlaying());
}

}  // namespace
