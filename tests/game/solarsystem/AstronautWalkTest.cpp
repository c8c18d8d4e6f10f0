// A figure walks forward at its speed while told to walk, stands still otherwise, and walks
// again when told to after standing for a while.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/solarsystem/Astronaut.h"

namespace {

TEST(AstronautWalk, WalksWhenToldAgainAfterStanding) {
    vx::Engine engine;
    auto* figure = vx::GameObject::Create("figure")->AddComponent<Astronaut>();
    auto z = [&] { return figure->transform().Position().z; };
    constexpr float kFrame = 1 / 60.f;
    figure->Stop();
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(z(), 0.0f);
    for (int round = 0; round < 2; ++round) {
        figure->Move(2.0f);
        const float from = z();
        engine.RunFrames(60, kFrame);
        EXPECT_NEAR(z() - from, 2.0f, 0.05f) << "walk " << round;
        figure->Stop();
        const float stood = z();
        engine.RunFrames(30, kFrame);
        EXPECT_EQ(z(), stood) << "stand " << round;
    }
}

}  // namespace
