// Triggers report entry once and push nothing; kinematic bodies follow their Transform.

#include "PhysicsFixture.h"

namespace vx::testing {
namespace {

using TriggerTest = PhysicsTest;
using KinematicTest = PhysicsTest;

TEST_F(TriggerTest, ABodyCrossingATriggerEntersOnceOnBothSidesAndIsNotSlowed) {
    GameObject* gate = Box("gate", {0, 0, 0}, {1, 4, 4});
    gate->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* ball = Sphere("ball", {-3, 0, 0});
    Body(ball)->SetVelocity({5, 0, 0});
    Step(20);  // through the gate and out again at 5 units/s, 0.4 s
    Step(40);  // and then pushed back through it
    // The 60 steps of 0.02 s at 5 units/s carry the ball from x = -3 to x = 3 in one straight
    // pass, so an exact match on velocity shows the gate gave it no push at all.
    EXPECT_EQ(Body(ball)->Velocity(), glm::vec3(5, 0, 0));
    ASSERT_EQ(Rec(gate)->triggers.size(), 1u);
    EXPECT_EQ(Rec(gate)->triggers[0], ball->GetComponent<Collider>());
    ASSERT_EQ(Rec(ball)->triggers.size(), 1u);
    EXPECT_EQ(Rec(ball)->triggers[0], gate->GetComponent<Collider>());
    EXPECT_TRUE(Rec(ball)->collisions.empty());

    // Coming back in is a new entry.
    Body(ball)->SetVelocity({-5, 0, 0});
    // The same 60 steps now run from x = 3 back to x = -3. The recorder keeps its earlier entry,
    // so the count below is cumulative.
    Step(60);
    EXPECT_EQ(Rec(gate)->triggers.size(), 2u);
}

TEST_F(TriggerTest, ABodyInsideATriggerStaysEnteredWhileItRests) {
    GameObject* zone = Sphere("zone", {0, 0, 0}, 3.0f, false);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    Sphere("resident", {0.5f, 0, 0});
    // Two seconds without motion: neither the lasting overlap nor the resident falling asleep may
    // add a second entry.
    Step(100);
    EXPECT_EQ(Rec(zone)->triggers.size(), 1u);
}

TEST_F(TriggerTest, TriggersNeedARigidbodyOnOneSide) {
    // Static against static never reports; a trigger riding on a kinematic body does.
    GameObject* staticZone = Box("static zone", {0, 0, 0}, {2, 2, 2});
    staticZone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* wall = Box("wall", {0.5f, 0, 0}, {1, 1, 1});
    GameObject* probe = Box("probe", {10, 0, 0}, {1, 1, 1}, true);
    probe->GetComponent<Collider>()->SetIsTrigger(true);
    Body(probe)->SetIsKinematic(true);
    // The zone and the wall already overlap here while the probe waits far off at x = 10, so an
    // entry on either could only come from the static pair.
    Step(5);
    EXPECT_TRUE(Rec(staticZone)->triggers.empty());
    EXPECT_TRUE(Rec(wall)->triggers.empty());

    // Above both boxes: at y = 3 the probe's underside is at 2.5, while the zone's top is at 1.
    // The overlap then begins only with the move down to y = 0.
    probe->transform().SetPosition({0.5f, 3, 0});
    Step(2);
    probe->transform().SetPosition({0.5f, 0, 0});
    Step(2);
    ASSERT_EQ(Rec(wall)->triggers.size(), 1u);
    EXPECT_EQ(Rec(wall)->triggers[0], probe->GetComponent<Collider>());
    // The wall still adds nothing here; the probe is the single entry, while the probe itself
    // counts both the wall and the zone.
    EXPECT_EQ(Rec(staticZone)->triggers.size(), 1u);  // two triggers also meet
    EXPECT_EQ(Rec(probe)->triggers.size(), 2u);
}

TEST_F(KinematicTest, AKinematicBodyIgnoresForcesFollowsItsTransformAndPushes) {
    GameObject* paddle = Box("paddle", {-3, 0, 0}, {1, 2, 2}, true);
    Rigidbody* rb = Body(paddle);
    rb->SetIsKinematic(true);
    rb->SetUseGravity(true);
    GameObject* ball = Sphere("ball", {0, 0, 0});
    Step();
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(paddle->transform().Position(), glm::vec3(-3, 0, 0));

    // Moved by game code at 3 units/s, it reports that velocity and shoves the ball along.
    for (int i = 0; i < 60; ++i) {
        // Each step shifts the paddle by 0.06, and its velocity is read back as that shift over
        // the step time: 0.06 / 0.02 = 3.
        paddle->transform().Translate({3 * kDt, 0, 0}, Space::World);
        Step();
    }
    EXPECT_NEAR(paddle->transform().Position().x, -3 + 3 * 60 * kDt, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-3f);
    // Touching, the centres are 1 apart (half the paddle's width 0.5 plus the ball's radius 0.5);
    // 0.9 leaves room for slight overlap.
    EXPECT_GT(ball->transform().Position().x, paddle->transform().Position().x + 0.9f);
    EXPECT_GT(Body(ball)->Velocity().x, 2.9f);
    // Contact lasts over many steps, yet each side records it once, when it begins.
    EXPECT_EQ(Rec(ball)->collisions.size(), 1u);
    EXPECT_EQ(Rec(paddle)->collisions.size(), 1u);
}

TEST_F(KinematicTest, MovePositionSweepsAKinematicBodyDuringTheStep) {
    GameObject* door = Box("door", {0, 0, 0}, {1, 1, 1}, true);
    Body(door)->SetIsKinematic(true);
    Step();
    Body(door)->MovePosition({0.1f, 0, 0});
    EXPECT_EQ(door->transform().Position(), glm::vec3(0));  // not before the step
    Step();
    EXPECT_NEAR(door->transform().Position().x, 0.1f, 1e-6f);
    EXPECT_NEAR(Body(door)->Velocity().x, 0.1f / kDt, 1e-3f);
    // With no new target the body stays put, so the 5 units/s of the sweep must not linger.
    Step();
    EXPECT_NEAR(Body(door)->Velocity().x, 0.0f, 1e-6f);
}

TEST_F(KinematicTest, TurningKinematicStopsTheBodyWhereItIs) {
    GameObject* ship = Sphere("ship", {0, 0, 0});
    Body(ship)->SetVelocity({0, 0, 4});
    Step(10);
    Body(ship)->SetIsKinematic(true);
    const glm::vec3 at = ship->transform().Position();
    Step(10);
    EXPECT_EQ(ship->transform().Position(), at);
    EXPECT_EQ(Body(ship)->Velocity(), glm::vec3(0));
    Body(ship)->SetIsKinematic(false);
    // The velocity has to be given again, since turning kinematic cleared it; ten steps then cover
    // another 0.8 from where the ship stopped.
    Body(ship)->SetVelocity({0, 0, 4});
    Step(10);
    EXPECT_NEAR(ship->transform().Position().z, at.z + 4 * 10 * kDt, 1e-4f);
}

TEST_F(KinematicTest, AStaticColliderFollowsItsMovingParent) {
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* shelf = GameObject::Create("shelf", &carrier->transform());
    shelf->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    GameObject* ball = Sphere("ball", {0, 5, 0});
    Body(ball)->SetUseGravity(true);
    carrier->transform().SetPosition({0, 2, 0});
    Step(120);
    // The shelf's centre at 2, half its thickness 0.1 and the ball's radius 0.5 make 2.6. Had the
    // collider stayed at the origin, the ball would rest at 0.6.
    EXPECT_NEAR(ball->transform().Position().y, 2.6f, 0.02f);
}

}  // namespace
}  // namespace vx::testing
