// Bodies at rest sleep, and whatever acts on a sleeping body wakes it; the sync skips bodies
// nothing moved without missing what the game did move.

#include <functional>

#include "PhysicsFixture.h"

namespace vx::testing {
namespace {

class SleepTest : public PhysicsTest {
  protected:
    // A sphere coasting to a stop under drag (0.4 units per second, drag 2: at rest in a second).
    GameObject* Coaster(const char* name, glm::vec3 pos) {
        GameObject* go = Sphere(name, pos);
        Body(go)->SetDrag(2);
        Body(go)->SetVelocity({0.4f, 0, 0});
        return go;
    }
};

TEST_F(SleepTest, ABodyAtRestSleepsAndEachKindOfPushWakesIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> push;
    };
    const Case cases[] = {
        {"force", [](GameObject* g) { Body(g)->AddForce({30, 0, 0}); }},
        {"impulse", [](GameObject* g) { Body(g)->AddForce({1, 0, 0}, ForceMode::Impulse); }},
        {"velocity", [](GameObject* g) { Body(g)->SetVelocity({1, 0, 0}); }},
        {"torque", [](GameObject* g) { Body(g)->AddTorque({0, 5, 0}, ForceMode::VelocityChange); }},
        {"moved by the game", [](GameObject* g) { g->transform().SetPosition({0, 4, 0}); }},
    };
    for (const Case& c : cases) {
        GameObject* go = Coaster(c.what, {0, 0, 0});
        Step(100);
        ASSERT_TRUE(Body(go)->IsSleeping()) << c.what;
        EXPECT_EQ(Body(go)->Velocity(), glm::vec3(0)) << c.what;
        const glm::vec3 restPos = go->transform().Position();
        const glm::quat restTurn = go->transform().Rotation();
        Step(20);
        EXPECT_EQ(go->transform().Position(), restPos) << c.what;
        c.push(go);
        Step(1);
        EXPECT_FALSE(Body(go)->IsSleeping()) << c.what;
        EXPECT_TRUE(go->transform().Position() != restPos || go->transform().Rotation() != restTurn)
            << c.what;
        GameObject::Destroy(go);
        Step(1);
    }
}

TEST_F(SleepTest, AMovingBodyWakesTheOneItHitsAndSomeBodiesNeverSleep) {
    GameObject* resting = Coaster("resting", {0, 0, 0});
    GameObject* drifter = Sphere("drifter", {0, 10, 0});
    Body(drifter)->SetSleepingAllowed(false);
    Body(drifter)->SetVelocity({0.01f, 0, 0});  // far below the sleeping speed
    Step(100);
    ASSERT_TRUE(Body(resting)->IsSleeping());
    EXPECT_FALSE(Body(drifter)->IsSleeping());
    EXPECT_GT(drifter->transform().Position().x, 0.015f);  // still drifting

    GameObject* ball = Sphere("ball", resting->transform().Position() + glm::vec3(-3, 0, 0));
    Body(ball)->SetVelocity({4, 0, 0});
    Step(60);
    EXPECT_FALSE(Rec(resting)->collisions.empty());
    EXPECT_GT(resting->transform().Position().x, 0.5f) << "the hit did not wake it";
}

// A trigger riding on a body follows it even when no game code moved anything, and a collider
// the game moves while the bodies move on their own is placed where the game put it.
TEST_F(SleepTest, TheSyncFollowsBodiesAndTheGamesOwnMoves) {
    GameObject* carrier = Sphere("carrier", {0, 0, 0});
    Body(carrier)->SetVelocity({2, 0, 0});
    GameObject* sensor = GameObject::Create("sensor", &carrier->transform());
    sensor->transform().SetLocalPosition({0, 2, 0});  // above the carrier's path
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(0.5f);
    trigger->SetIsTrigger(true);
    sensor->AddComponent<Recorder>();
    Box("target", {3, 2, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* wall = Box("wall", {0, 20, 0}, {1, 1, 1});
    Step(80);  // the sensor reaches the target after about 1.1 s
    EXPECT_FALSE(Rec(sensor)->triggers.empty()) << "the riding trigger stayed behind";

    wall->transform().SetPosition({carrier->transform().Position().x + 2, 0, 0});
    Step(60);
    EXPECT_FALSE(Rec(carrier)->collisions.empty()) << "the moved wall was not where the game put it";
}

}  // namespace
}  // namespace vx::testing
