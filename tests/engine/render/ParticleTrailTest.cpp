// Particle and trail simulation, stepped frame by frame with no GL.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace vx::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Effects : public ::testing::Test {
  protected:
    // Gives a system that emits nothing by itself: it waits for Play, has no rate and gets no
    // bursts here. Each test then adds just the emission it counts. The fixed seed keeps runs
    // repeatable; zero would mean an unseeded system.
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("FX")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->randomSeed = 7;
        ps->rateOverTime = 0;
        ps->startLifetime = 1.0f;
        return ps;
    }
    Engine engine;
};

TEST_F(Effects, RateAndBurstsEmitTheRightCounts) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 30;
    // Longer than the whole test, so no particle dies and the counts are pure emission totals.
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->looping = false;
    ps->bursts = {{0.0f, 20}, {0.6f, 5}};
    ps->Play();
    engine.RunFrames(30, kFrame);  // half a second: 15 from the rate + the first burst
    EXPECT_EQ(ps->ParticleCount(), 15 + 20);
    // 70 frames are about 1.17 seconds, past the one-second duration. The single cycle gives 30
    // from the rate and 20 + 5 from the bursts. The system has stopped playing but counts as alive
    // while particles remain.
    engine.RunFrames(40, kFrame);  // past the end of the single cycle
    EXPECT_EQ(ps->ParticleCount(), 30 + 25);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());

    // Looping cycles fire their bursts again; maxParticles caps the total.
    ps->Clear();
    ps->rateOverTime = 0;
    ps->looping = true;
    ps->maxParticles = 60;
    ps->Play();
    // 125 frames are about 2.08 seconds. Three cycles of 20 and two or three late bursts of 5
    // would give at least 70 particles, so the cap of 60 is what decides the count.
    engine.RunFrames(125, kFrame);  // cycles starting at 0, 1 and 2 seconds
    EXPECT_EQ(ps->ParticleCount(), 60);
}

// Effects draw from a stream of their own: adding, skipping or changing one must not change the
// game's random numbers (a seeded run, a replay).
TEST_F(Effects, UnseededSystemsLeaveTheGameStreamAlone) {
    TrueRandom::Seed(42);
    const int expected = TrueRandom::Range(0, 1 << 30);
    // Seeding again rewinds the game's stream to where the expected number was drawn. If creating
    // or running the systems took even one number from it, the last draw would differ.
    TrueRandom::Seed(42);
    ParticleSystem* a = MakeSystem();
    ParticleSystem* b = MakeSystem();
    // Zero leaves both systems unseeded, and each must then find a sequence of its own. The random
    // start size makes that visible in the first particle.
    a->randomSeed = b->randomSeed = 0;
    a->bursts = b->bursts = {{0.0f, 10}};
    a->startSize = b->startSize = FloatRange(0.5f, 2.0f);
    a->Play();
    b->Play();
    engine.RunFrames(2, kFrame);
    ASSERT_EQ(a->ParticleCount(), 10);
    EXPECT_NE(a->Particles()[0].size, b->Particles()[0].size) << "two systems, one sequence";
    EXPECT_EQ(TrueRandom::Range(0, 1 << 30), expected);
}

// Where nothing draws (a headless run), a system keeps its cycle but makes no particles.
TEST_F(Effects, UndrawnSystemsKeepTheirCycleAndMakeNoParticles) {
    // The switch is static and would outlast this test. The destructor puts it back however the
    // test body ends.
    struct Skip {
        Skip() { ParticleSystem::SetSkipParticlesWhenUndrawn(true); }
        ~Skip() { ParticleSystem::SetSkipParticlesWhenUndrawn(false); }
    } skip;
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 30;
    ps->duration = 1;
    ps->looping = false;
    ps->bursts = {{0.0f, 20}};
    ps->Play();
    // A direct Emit must be ignored as well, or the system would hold particles and the final
    // count would not be zero.
    ps->Emit(5);
    engine.RunFrames(30, kFrame);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_NEAR(ps->PlaybackTime(), 0.5f, 1e-3f);
    engine.RunFrames(40, kFrame);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Stopped, it is played again; and once drawn, particles it emits while stopped age away.
    ps->Play();
    engine.RunFrames(30, kFrame);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_NEAR(ps->PlaybackTime(), 0.5f, 1e-3f);
    engine.RunFrames(40, kFrame);
    EXPECT_FALSE(ps->IsPlaying());
    ParticleSystem::SetSkipParticlesWhenUndrawn(false);
    // The system is stopped, yet its particles must still age: 30 frames are half a second, twice
    // this lifetime.
    ps->startLifetime = FloatRange(0.25f);
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 5);
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Effects, StopLetsLiveParticlesFinishAndClearEndsThem) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 60;
    ps->Play();
    engine.RunFrames(30, kFrame);
    const int live = ps->ParticleCount();
    ASSERT_GT(live, 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // Ten frames are too few to end the youngest particles, which live a second. With emission
    // stopped the count may fall but must not rise above what was live.
    engine.RunFrames(10, kFrame);
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_LE(ps->ParticleCount(), live);
    engine.RunFrames(61, kFrame);  // every particle lives one second
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Emit(5);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Effects, ParticlesMoveUnderGravityAndFreezeWithTheTimeScale) {
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = SimulationSpace::World;
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->shape = ParticleShape::Point;
    ps->transform().SetPosition({0, 10, 0});
    ps->Emit(1);
    engine.RunFrames(30, kFrame);
    const float y = ps->Particles()[0].position.y;
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23, so y is near 8.77. The tolerance
    // leaves room for stepping the motion frame by frame.
    EXPECT_NEAR(y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
    Time::SetTimeScale(0);
    engine.RunFrames(30, kFrame);
    // The time scale is static, so it has to return to 1 before anything else is stepped.
    Time::SetTimeScale(1);
    EXPECT_EQ(ps->Particles()[0].position.y, y);

    // World-space particles stay behind when the emitter moves; local ones go with it.
    ps->transform().SetPosition({100, 10, 0});
    std::vector<SpriteVertex> quads;
    ps->BuildQuads({1, 0, 0}, {0, 1, 0}, quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_LT(quads[0].position.x, 10);
    // No frame runs in between: the same stored particle, with x at 0, is now read as an offset
    // from the emitter at 100.
    ps->simulationSpace = SimulationSpace::Local;
    quads.clear();
    ps->BuildQuads({1, 0, 0}, {0, 1, 0}, quads);
    EXPECT_GT(quads[0].position.x, 90);
}

TEST_F(Effects, AFastEmitterSpreadsOneFramesParticlesAlongItsPath) {
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = SimulationSpace::World;
    ps->startSpeed = 0;
    ps->shape = ParticleShape::Point;
    ps->rateOverTime = 600;  // ten a frame
    ps->Play();
    // This first step lets the system see the emitter at the origin. Clear drops the particles
    // made there, but the next step must still measure its path from that place.
    ps->Simulate(kFrame);
    ps->Clear();
    ps->transform().SetPosition({10, 0, 0});
    ps->Simulate(kFrame);
    ASSERT_EQ(ps->ParticleCount(), 10);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : ps->Particles()) {
        lo = std::min(lo, p.position.x);
        hi = std::max(hi, p.position.x);
    }
    EXPECT_NEAR(hi, 10.0f, 1e-3f);
    // Ten particles spread evenly over ten units sit one unit apart, so the rearmost is expected
    // near x = 1.
    EXPECT_LT(lo, 1.5f) << "not bunched at the end of the frame's path";
}

TEST_F(Effects, SizeAndColourFollowTheirKeysOverLife) {
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 0;
    ps->startSize = 2.0f;
    ps->startColor = glm::vec4(1, 1, 1, 1);
    ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->colorOverLifetime = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 0, 0, 0)}};
    ps->Emit(1);
    // Half of the one-second lifetime, so both key lists are read midway: size 2 * 0.5 = 1, green
    // and alpha 0.5.
    ps->Simulate(0.5f);
    std::vector<SpriteVertex> q;
    ps->BuildQuads({1, 0, 0}, {0, 1, 0}, q);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_NEAR(q[1].position.x - q[0].position.x, 1.0f, 1e-4f);  // half of 2
    EXPECT_NEAR(q[0].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(q[0].color.a, 0.5f, 1e-4f);
}

TEST_F(Effects, TrailsRecordByDistanceAndAgeOut) {
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 1.0f;
    Transform& t = trail->transform();
    for (int i = 0; i < 10; ++i) {  // 0.25 units a frame: a point every fourth frame
        t.SetPosition({0.25f * float(i), 0, 0});
        engine.Frame(kFrame);
    }
    EXPECT_EQ(trail->PositionCount(), 3);  // at 0, 1 and 2
    std::vector<SpriteVertex> strip;
    trail->BuildStrip({0, 0, -10}, strip);
    // Two vertices for each of four positions: the moving head and the three recorded points. The
    // strip starts at the head.
    EXPECT_EQ(strip.size(), 2u * 4);  // the head at 2.25 follows the object between points
    EXPECT_NEAR(strip[0].position.x, 2.25f, 1e-4f);

    trail->emitting = false;
    // 40 frames are 0.67 seconds, longer than the trail's 0.5, so even the newest point expires.
    engine.RunFrames(40, kFrame);
    EXPECT_EQ(trail->PositionCount(), 0) << "points older than the trail's time fall off";

    trail->emitting = true;
    // With the trail empty, this frame records a point at 2.25. The jump to 5 is 2.75 units, over
    // the minimum distance, and records the second.
    engine.Frame(kFrame);
    t.SetPosition({5, 0, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(trail->PositionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(Effects, TrailWidthAndColourRunFromHeadToTail) {
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    // With no minimum distance, points follow each other as closely as the frames do.
    trail->minVertexDistance = 0;
    trail->startWidth = 2;
    trail->endWidth = 0;
    trail->startColor = glm::vec4(1);
    trail->endColor = glm::vec4(0);
    for (int i = 0; i < 30; ++i) {
        trail->transform().SetPosition({0, 0.1f * float(i), 0});
        engine.Frame(kFrame);
    }
    std::vector<SpriteVertex> strip;
    trail->BuildStrip({0, 0, -10}, strip);  // seen from -Z: the ribbon spreads along x
    ASSERT_GE(strip.size(), 4u);
    const float headWidth = glm::length(strip[1].position - strip[0].position);
    const float tailWidth =
        glm::length(strip[strip.size() - 1].position - strip[strip.size() - 2].position);
    EXPECT_NEAR(headWidth, 2.0f, 0.05f);
    // The oldest point is 29 frames old, 0.48 of its one second. A width that shrinks with age is
    // then 2 * 0.52, about 1.03, so the tail is not yet zero.
    EXPECT_LT(tailWidth, 1.2f);
    // The object moves along y and is seen along z, so the two edge vertices differ in x only.
    EXPECT_NEAR(strip[0].position.y, strip[1].position.y, 1e-4f);
    EXPECT_GT(strip[0].color.r, strip.back().color.r);
}

}  // namespace
}  // namespace vx::test
