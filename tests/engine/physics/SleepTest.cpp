// Bodies at rest sleep, and whatever acts on a sleeping body wakes it; the sync skips bodies
// nothing moved without missing what the game did move.

#include <cstring>
#include <functional>
#include <string>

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

namespace vx::testing {
namespace {

// Bit for bit, sign of zero included.
bool Same(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A body without colliders meets nothing and is stepped apart from the collision world; it must
// move, spin and fall asleep exactly like a body whose collider touches nothing, including when it
// gains a collider (and joins the world) and loses it again on the way.
TEST_F(SleepTest, ABodyWithoutCollidersMovesAndSleepsExactlyAsOneThatTouchesNothing) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody*)> setUp;
        std::function<void(Rigidbody*, int step)> during;  // pushes at given steps
    };
    const Case cases[] = {
        {"drifts to a stop",
         [](Rigidbody* b) {
             b->SetDrag(1);
             b->SetVelocity({0.7f, -0.0f, 0.3f});
         },
         {}},
        {"spins in place, never slowing",
         [](Rigidbody* b) {
             b->SetAngularDrag(0);
             b->SetConstraints(kFreezePosition);
             b->SetAngularVelocity({-0.0f, 0.237f, 0});
         },
         {}},
        {"tumbles down under a torque",
         [](Rigidbody* b) {
             b->SetDrag(1);
             b->SetAngularDrag(3);
             b->SetVelocity({3, 0, 1});
             b->AddTorque({40, -25, 60}, ForceMode::Acceleration);
         },
         {}},
        {"spins, never slowing, and is turned and spun faster by the game",
         [](Rigidbody* b) {
             b->SetAngularDrag(0);
             b->SetConstraints(kFreezePosition);
             b->SetAngularVelocity({0.12f, -0.2f, 0.05f});
         },
         [](Rigidbody* b, int step) {
             if (step == 60) b->transform().SetRotation(Transform::Euler({10, 20, 30}));
             if (step == 90) b->SetAngularVelocity({0.3f, 0.1f, -0.4f});
         }},
        {"dozes, is pushed before it sleeps and sleeps later",
         [](Rigidbody* b) {
             b->SetDrag(2);
             b->SetVelocity({0.09f, 0, 0});
         },
         [](Rigidbody* b, int step) {
             if (step == 20) b->AddForce({0.5f, 0, 0}, ForceMode::VelocityChange);
         }},
        {"sleeps, is woken by a force and sleeps again",
         [](Rigidbody* b) {
             b->SetDrag(3);
             b->SetVelocity({0.5f, 0, 0});
         },
         [](Rigidbody* b, int step) {
             if (step == 120) b->AddForce({0, 40, 0});
         }},
    };
    for (const Case& c : cases) {
        GameObject* free = GameObject::Create("free");
        GameObject* solid = GameObject::Create("solid");
        for (GameObject* go : {free, solid}) {
            go->transform().SetPosition({1.5f, 2.25f, -0.75f});
            auto* body = go->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            c.setUp(body);
        }
        solid->AddComponent<SphereCollider>()->SetRadius(1);  // the unit ball's inertia
        SphereCollider* gained = nullptr;
        bool sleptOnce = false;
        for (int step = 0; step < 300; ++step) {
            if (c.during) c.during(Body(free), step), c.during(Body(solid), step);
            // For a while the free body has a collider of its own (on a layer meeting nothing).
            if (step == 5) {
                free->SetLayer(31);
                Physics::IgnoreLayerCollision(31, 0);
                gained = free->AddComponent<SphereCollider>();
                gained->SetRadius(1);
            }
            if (step == 15) GameObject::Destroy(gained);
            Step();
            ASSERT_TRUE(Same(free->transform().Position(), solid->transform().Position()))
                << c.what << " at step " << step;
            ASSERT_TRUE(Same(free->transform().Rotation(), solid->transform().Rotation()))
                << c.what << " at step " << step;
            ASSERT_TRUE(Same(Body(free)->Velocity(), Body(solid)->Velocity()))
                << c.what << " " << step;
            ASSERT_TRUE(Same(Body(free)->AngularVelocity(), Body(solid)->AngularVelocity()))
                << c.what << " " << step;
            ASSERT_EQ(Body(free)->IsSleeping(), Body(solid)->IsSleeping()) << c.what << " " << step;
            sleptOnce = sleptOnce || Body(free)->IsSleeping();
        }
        EXPECT_EQ(sleptOnce, std::string(c.what).find("never") == std::string::npos) << c.what;
        Physics::IgnoreLayerCollision(31, 0, false);
        GameObject::Destroy(free);
        GameObject::Destroy(solid);
        Step();
    }
}

// A tumbling part whose turning is only seen: where nothing is drawn it keeps its rotation, while
// its position, both velocities and its sleep go exactly as a plain body's; where things are
// drawn it turns exactly as a plain body does.
TEST_F(SleepTest, ADecorativeTurnIsSkippedOnlyWhereNothingIsDrawnAndChangesNothingElse) {
    struct SkipGuard {
        ~SkipGuard() { Rigidbody::SetSkipDecorativeTurns(false); }
    } guard;
    for (const bool skip : {true, false}) {
        Rigidbody::SetSkipDecorativeTurns(skip);
        GameObject* plain = GameObject::Create("plain");
        GameObject* part = GameObject::Create("part");
        for (GameObject* go : {plain, part}) {
            go->transform().SetPosition({1.5f, 2.25f, -0.75f});
            go->transform().SetRotation(Transform::Euler({10, 20, 30}));
            auto* body = go->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            body->SetDrag(3);
            body->SetAngularDrag(0.5f);
            body->SetVelocity({2, -1, 0.5f});
            body->AddTorque({40, -25, 60}, ForceMode::Acceleration);
        }
        Body(part)->SetDecorativeTurn(true);
        glm::quat kept;  // the turn read back from the body at its first step
        bool slept = false;
        for (int step = 0; step < 400; ++step) {
            if (step == 250) {
                Body(plain)->AddForce({0, 40, 0});  // woken again, and drifting on
                Body(part)->AddForce({0, 40, 0});
            }
            Step();
            if (step == 0) kept = part->transform().Rotation();
            ASSERT_TRUE(Same(part->transform().Position(), plain->transform().Position()))
                << skip << " " << step;
            ASSERT_TRUE(Same(Body(part)->Velocity(), Body(plain)->Velocity())) << skip << step;
            ASSERT_TRUE(Same(Body(part)->AngularVelocity(), Body(plain)->AngularVelocity()))
                << skip << " " << step;
            ASSERT_EQ(Body(part)->IsSleeping(), Body(plain)->IsSleeping()) << skip << step;
            ASSERT_TRUE(Same(part->transform().Rotation(),
                             skip ? kept : plain->transform().Rotation()))
                << skip << " " << step;
            slept = slept || Body(part)->IsSleeping();
        }
        EXPECT_TRUE(slept);
        EXPECT_FALSE(Same(plain->transform().Rotation(), kept));
        GameObject::Destroy(plain);
        GameObject::Destroy(part);
        Step();
    }
}

}  // namespace
}  // namespace vx::testing
