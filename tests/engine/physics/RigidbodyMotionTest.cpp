// How forces, gravity and drag change a body's velocity over fixed steps.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "PhysicsFixture.h"

namespace vx::testing {
namespace {

using MotionTest = PhysicsTest;

struct ForceCase {
    ForceMode mode;
    glm::vec3 input;
    glm::vec3 expectedDeltaV;  // for a body of mass 2 over one 0.02 s step
};

TEST_F(MotionTest, EachForceModeChangesVelocityByItsRule) {
    const ForceCase cases[] = {
        {ForceMode::Force, {10, 0, 0}, {10 / 2.0f * kDt, 0, 0}},
        {ForceMode::Acceleration, {0, 5, 0}, {0, 5 * kDt, 0}},
        {ForceMode::Impulse, {0, 0, 3}, {0, 0, 3 / 2.0f}},
        {ForceMode::VelocityChange, {-4, 0, 0}, {-4, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        GameObject* go = Sphere("body", {0, 0, 0});
        Body(go)->SetMass(2);
        Body(go)->SetAngularDrag(0);
        Step();  // settle into the simulation first
        Body(go)->AddForce(c.input, c.mode);
        Step();
        const glm::vec3 v = Body(go)->Velocity();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(v[i], c.expectedDeltaV[i], 1e-5f)
                << "mode " << int(c.mode) << " axis " << i;
        // The push lasts one step; the body then coasts at the velocity it reached.
        Step();
        EXPECT_NEAR(glm::length(Body(go)->Velocity() - v), 0.0f, 1e-6f) << "mode " << int(c.mode);
        GameObject::Destroy(go);
        Step();
    }
}

TEST_F(MotionTest, AccelerationIntegratesIntoPosition) {
    GameObject* go = Sphere("body", {0, 0, 0});
    Step();
    const glm::vec3 a(0, 0, 3);
    for (int i = 0; i < 10; ++i) {
        Body(go)->AddForce(a, ForceMode::Acceleration);
        Step();
    }
    EXPECT_NEAR(Body(go)->Velocity().z, 3 * 10 * kDt, 1e-5f);
    // Semi-implicit Euler: x = Σ v_i dt with v_i = i·a·dt.
    EXPECT_NEAR(go->transform().Position().z, 3 * kDt * kDt * 55, 1e-5f);
}

TEST_F(MotionTest, TorqueModesUseTheInertiaTensorOnlyWhenMassDependent) {
    GameObject* heavy = Sphere("heavy", {0, 0, 0}, 1.0f);
    GameObject* light = Sphere("light", {5, 0, 0}, 1.0f);
    for (GameObject* go : {heavy, light}) Body(go)->SetAngularDrag(0);
    Body(heavy)->SetMass(4);
    Step();
    const float inertiaHeavy = 0.4f * 4;  // solid ball: 2/5 m r²
    EXPECT_NEAR(Body(heavy)->InertiaTensor().x, inertiaHeavy, 1e-5f);

    Body(heavy)->AddTorque({0, 1, 0}, ForceMode::Impulse);
    Body(light)->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(Body(heavy)->AngularVelocity().y, 1 / inertiaHeavy, 1e-5f);
    EXPECT_NEAR(Body(light)->AngularVelocity().y, 1.0f, 1e-5f);
}

TEST_F(MotionTest, DragScalesVelocityByOneOverOnePlusDragDtEachStep) {
    const float drags[] = {0.0f, 0.5f, 2.0f};
    for (float drag : drags) {
        GameObject* go = Sphere("body", {0, 0, 0});
        Body(go)->SetDrag(drag);
        Body(go)->SetVelocity({10, 0, 0});
        Step(50);
        const float expected = 10.0f * std::pow(1.0f / (1.0f + drag * kDt), 50.0f);
        EXPECT_NEAR(Body(go)->Velocity().x, expected, 1e-3f) << "drag " << drag;
        GameObject::Destroy(go);
        Step();
    }
}

TEST_F(MotionTest, GravityPullsOnlyBodiesThatUseIt) {
    GameObject* falling = Sphere("falling", {0, 0, 0});
    GameObject* floating = Sphere("floating", {5, 0, 0});
    Body(falling)->SetUseGravity(true);
    physics.SetGravity({0, -10, 0});
    Step(10);
    EXPECT_NEAR(Body(falling)->Velocity().y, -10 * 10 * kDt, 1e-4f);
    EXPECT_EQ(Body(floating)->Velocity(), glm::vec3(0));
    EXPECT_EQ(floating->transform().Position(), glm::vec3(5, 0, 0));
}

TEST_F(MotionTest, FrozenAxesDoNotMove) {
    GameObject* go = Sphere("body", {0, 0, 0});
    Body(go)->SetConstraints(kFreezePositionY | kFreezeRotation);
    Body(go)->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    Body(go)->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Step(5);
    const glm::vec3 p = go->transform().Position();
    EXPECT_GT(p.x, 0.05f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(Body(go)->AngularVelocity(), glm::vec3(0));
}

TEST_F(MotionTest, GameCodeCanPlaceADynamicBody) {
    GameObject* go = Sphere("body", {0, 0, 0});
    Body(go)->SetVelocity({1, 0, 0});
    Step();
    go->transform().SetPosition({0, 10, 0});
    Step();
    EXPECT_NEAR(go->transform().Position().x, 1 * kDt, 1e-5f);
    EXPECT_NEAR(go->transform().Position().y, 10.0f, 1e-5f);
}

// A body that only spins (a planet) under parents: whatever the game moves, the body itself or
// something above it, it is where the game put it after the next step, not where it was.
TEST_F(MotionTest, ASpinningBodyFollowsWhatTheGameMovesAboveIt) {
    struct Case {
        const char* what;
        void (*move)(Transform& body, Transform& parent, Transform& grandparent);
    };
    const Case cases[] = {
        {"the grandparent moves",
         [](Transform&, Transform&, Transform& g) { g.SetPosition({0, 4, 0}); }},
        {"the parent turns", [](Transform&, Transform& p, Transform&) {
             p.SetRotation(Transform::Euler({0, 90, 0}));
         }},
        {"the grandparent grows",
         [](Transform&, Transform&, Transform& g) { g.SetLocalScale(glm::vec3(2)); }},
        {"the body is set where it was", [](Transform& b, Transform&, Transform&) {
             b.SetLocalPosition(b.LocalPosition());
         }},
        {"the body moves to another parent", [](Transform& b, Transform&, Transform& g) {
             b.SetParent(&g, false);
         }},
    };
    for (const Case& c : cases) {
        GameObject* grandparent = GameObject::Create("grandparent");
        grandparent->transform().SetPosition({2, 0, 0});
        GameObject* parent = GameObject::Create("parent", &grandparent->transform());
        parent->transform().SetLocalPosition({0, 0, 1});
        GameObject* planet = GameObject::Create("planet", &parent->transform());
        planet->transform().SetLocalPosition({1, 0, 0});
        auto* body = planet->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        body->SetConstraints(kFreezePosition);
        body->SetAngularVelocity({0, 0.2f, 0});
        Step(3);
        c.move(planet->transform(), parent->transform(), grandparent->transform());
        const glm::vec3 placed = planet->transform().Position();
        const glm::quat placedRotation = planet->transform().Rotation();
        Step(3);
        const glm::vec3 after = planet->transform().Position();
        EXPECT_NEAR(glm::distance(after, placed), 0.0f, 1e-5f)
            << c.what << ": " << after.x << " " << after.y << " " << after.z;
        // Three steps of spin turn it by 0.012 rad from where it was placed.
        const float turned = 2 * std::acos(std::min(
                                     1.0f, std::abs(glm::dot(planet->transform().Rotation(),
                                                             placedRotation))));
        EXPECT_NEAR(turned, 0.012f, 1e-3f) << c.what;
        GameObject::Destroy(grandparent);
        Step();
    }
}

// The game holding a moving body's rotation: every step reads back the same placement as the
// first, however often the game sets the same rotation again.
TEST_F(MotionTest, ABodyTurnedTheSameWayEveryFrameReadsBackTheSameEachStep) {
    GameObject* go = GameObject::Create("held");
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    const glm::quat held = Transform::Euler({10, 20, 30});
    go->transform().SetRotation(held);
    Step();
    const glm::quat first = go->transform().Rotation();
    for (int step = 0; step < 5; ++step) {
        go->transform().SetRotation(held);
        Step();
        const glm::quat now = go->transform().Rotation();
        EXPECT_EQ(std::memcmp(&now, &first, sizeof now), 0) << step;
    }
}

// A body hanging below a spinning body: their write-backs come in the order the bodies joined,
// so the one below is carried by the turn of the step when it was written back first; also when
// it has no collider and is put below the spinner once both are bodies.
TEST_F(MotionTest, BodiesHangingBelowBodiesAreWrittenBackInTheOrderTheyJoined) {
    struct Case {
        const char* what;
        bool riderFirst;
        bool riderCollides;  // the rider is in the world's step and the spinner not, or the reverse
        bool putBelowLater;  // the rider is a root body until it is put below the spinner
    };
    const Case cases[] = {
        {"spinner first", false, true, false},
        {"rider first", true, true, false},
        {"a rider without a collider put below later", false, false, true},
    };
    for (const Case& c : cases) {
        GameObject* spinner = GameObject::Create("spinner");
        GameObject* rider =
            GameObject::Create("rider", c.putBelowLater ? nullptr : &spinner->transform());
        rider->transform().SetLocalPosition({2, 0, 0});
        for (GameObject* go : {spinner, rider}) go->SetLayer(31);
        Physics::IgnoreLayerCollision(31, 31);
        const auto addRider = [&] {
            if (c.riderCollides) rider->AddComponent<SphereCollider>()->SetRadius(0.1f);
            auto* b = rider->AddComponent<Rigidbody>();
            b->SetUseGravity(false);
            b->SetVelocity({0, 1, 0});
        };
        const auto addSpinner = [&] {
            if (!c.riderCollides) spinner->AddComponent<SphereCollider>()->SetRadius(0.1f);
            auto* b = spinner->AddComponent<Rigidbody>();
            b->SetUseGravity(false);
            b->SetAngularDrag(0);
            b->SetConstraints(kFreezePosition);
            b->SetAngularVelocity({0, 0, 5});
        };
        if (c.riderFirst) addRider(), addSpinner();
        else addSpinner(), addRider();
        if (c.putBelowLater) {
            Step();
            rider->transform().SetParent(&spinner->transform(), false);
            rider->transform().SetLocalPosition({2, 0, 0});
            spinner->transform().SetRotation(glm::quat(1, 0, 0, 0));
        }
        Step();
        // The rider moved 0.02 up; written back first, the spinner's turn of 0.1 rad carries it.
        const glm::vec3 moved(2, kDt, 0);
        const glm::vec3 carried = glm::angleAxis(5 * kDt, glm::vec3(0, 0, 1)) * moved;
        const glm::vec3 at = rider->transform().Position();
        EXPECT_NEAR(glm::distance(at, c.riderFirst ? carried : moved), 0.0f, 1e-4f)
            << c.what << ": " << at.x << " " << at.y;
        Physics::IgnoreLayerCollision(31, 31, false);
        GameObject::Destroy(spinner);
        GameObject::Destroy(rider);
        Step();
    }
}

// A body nothing acts on keeps its velocities step after step; every change of what acts on it
// must show at the next step, exactly as it does for a body that starts out with the change.
TEST_F(MotionTest, ABodyCoastingUnchangedAnswersEveryChangeAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody*)> change;
    };
    const Case cases[] = {
        {"drag", [](Rigidbody* b) { b->SetDrag(1); }},
        {"angular drag", [](Rigidbody* b) { b->SetAngularDrag(2); }},
        {"gravity on a free axis", [](Rigidbody* b) { b->SetConstraints(kFreezeNone); }},
        {"a frozen axis",
         [](Rigidbody* b) { b->SetConstraints(kFreezePositionY | kFreezeRotationZ); }},
        {"a lower top spin", [](Rigidbody* b) { b->SetMaxAngularVelocity(0.05f); }},
        {"a push",
         [](Rigidbody* b) {
             b->AddForce({0, 0, 2}, ForceMode::VelocityChange);
         }},
        {"a twist",
         [](Rigidbody* b) {
             b->AddTorque({0.1f, 0, 0}, ForceMode::Acceleration);
         }},
        {"a new velocity",
         [](Rigidbody* b) {
             b->SetVelocity({-1, 0, 0});
         }},
        {"a new spin",
         [](Rigidbody* b) {
             b->SetAngularVelocity({0, -0.5f, 0});
         }},
        {"kinematic and back",
         [](Rigidbody* b) {
             b->SetIsKinematic(true);
             b->SetIsKinematic(false);
         }},
    };
    const auto same = [](const glm::vec3& a, const glm::vec3& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    // Gravity pulls along the frozen axis only, so it leaves the velocities as they are (upwards:
    // a frozen axis then keeps a +0, which a step keeps too).
    const auto coaster = [](const char* name, glm::vec3 at, glm::vec3 v, glm::vec3 w) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* b = go->AddComponent<Rigidbody>();
        b->SetAngularDrag(0);
        b->SetConstraints(kFreezePositionY);
        b->SetVelocity(v);
        b->SetAngularVelocity(w);
        return b;
    };
    for (const Case& c : cases) {
        physics.SetGravity({0, 9.81f, 0});
        Rigidbody* coasting = coaster("coasting", {0, 0, 0}, {0.5f, 0, -0.25f}, {0, 0.3f, 0.1f});
        Step(10);
        const glm::vec3 v = coasting->Velocity(), w = coasting->AngularVelocity();
        Step(2);
        ASSERT_TRUE(same(coasting->Velocity(), v) && same(coasting->AngularVelocity(), w))
            << c.what;
        Rigidbody* fresh = coaster("fresh", {50, 0, 0}, v, w);
        c.change(coasting);
        c.change(fresh);
        Step();
        EXPECT_TRUE(same(coasting->Velocity(), fresh->Velocity())) << c.what;
        EXPECT_TRUE(same(coasting->AngularVelocity(), fresh->AngularVelocity())) << c.what;
        EXPECT_FALSE(same(coasting->Velocity(), v) && same(coasting->AngularVelocity(), w))
            << c.what << " changed nothing";
        GameObject::Destroy(&coasting->gameObject());
        GameObject::Destroy(&fresh->gameObject());
        Step();
    }
    // The scene's gravity turning sideways, and gravity switched on for a body drifting without
    // it, reach a coasting body too.
    Rigidbody* coasting = coaster("coasting", {0, 0, 0}, {0.5f, 0, -0.25f}, {0, 0.3f, 0.1f});
    Rigidbody* drifting = coaster("drifting", {50, 0, 0}, {0.5f, 0, -0.25f}, {0, 0.3f, 0.1f});
    drifting->SetUseGravity(false);
    drifting->SetConstraints(kFreezeNone);
    Step(10);
    drifting->SetUseGravity(true);
    Step();
    EXPECT_NEAR(drifting->Velocity().y, 9.81f * kDt, 1e-6f);
    physics.SetGravity({1, 9.81f, 0});
    Step();
    EXPECT_NEAR(coasting->Velocity().x, 0.5f + kDt, 1e-6f);
}

// A spin carried as a quaternion keeps to the plain body's angle over ten minutes of steps,
// and starts again from wherever the game turns it.
TEST_F(MotionTest, ACarriedSpinTurnsAsAPlainOneAndAnswersThePlacingGame) {
    const auto spinner = [](const char* name, glm::vec3 at, bool carried) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* b = go->AddComponent<Rigidbody>();
        b->SetUseGravity(false);
        b->SetAngularDrag(0);
        b->SetConstraints(kFreezePosition);
        b->SetAngularVelocity({3, 4, 2});
        b->SetCarriedSpin(carried);
        return go;
    };
    GameObject* plain = spinner("plain", {0, 0, 0}, false);
    GameObject* carried = spinner("carried", {10, 0, 0}, true);
    // Twice the distance of the quaternions: the angle between them while it is small.
    const auto apart = [&] {
        const glm::quat a = plain->transform().Rotation(), b = carried->transform().Rotation();
        return 2 * std::min(glm::length(glm::vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w)),
                            glm::length(glm::vec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w)));
    };
    Step(30000);  // 600 s
    EXPECT_LT(apart(), 1e-4f);  // about 3e-5 rad at 5.4 rad/s
    const glm::quat placed = Transform::Euler({10, 20, 30});
    for (GameObject* go : {plain, carried}) go->transform().SetRotation(placed);
    Step(3);
    EXPECT_LT(apart(), 1e-5f);
    const float turned =
        2 * std::acos(std::min(1.0f, std::abs(glm::dot(carried->transform().Rotation(), placed))));
    EXPECT_NEAR(turned, 3 * kDt * std::sqrt(29.0f), 1e-4f);
}

// A carried spin present at the scene's very first step starts from the rotation it was built
// with, as a plain one does.
TEST_F(MotionTest, ACarriedSpinStartsFromItsBuiltRotationAtTheScenesFirstStep) {
    const glm::quat built = Transform::Euler({10, 20, 30});
    GameObject* bodies[2];
    for (int carried = 0; carried < 2; ++carried) {
        GameObject* go = GameObject::Create(carried ? "carried" : "plain");
        go->transform().SetRotation(built);
        auto* b = go->AddComponent<Rigidbody>();
        b->SetUseGravity(false);
        b->SetAngularDrag(0);
        b->SetConstraints(kFreezePosition);
        b->SetAngularVelocity({3, 4, 2});
        b->SetCarriedSpin(carried == 1);
        bodies[carried] = go;
    }
    Step(3);
    const float apart = std::abs(glm::dot(bodies[0]->transform().Rotation(),
                                          bodies[1]->transform().Rotation()));
    EXPECT_GT(apart, 1.0f - 1e-6f);
}

// A body whose collider comes and goes joins the world's step and leaves it for the free
// bodies': every step integrates it once, whichever steps it, and a push is never lost.
TEST_F(MotionTest, ABodyGainingAndLosingItsColliderIsIntegratedOncePerStep) {
    GameObject* drifter = GameObject::Create("drifter");  // a free body all along
    drifter->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* faller = Sphere("faller", {0, 0, 0});
    Body(faller)->SetUseGravity(true);
    Body(faller)->SetDrag(0);
    Collider* collider = faller->GetComponent<Collider>();
    collider->SetEnabled(false);
    int steps = 0, pushes = 0;
    const auto fall = [&](const char* when) {
        Body(faller)->AddForce({1, 0, 0}, ForceMode::VelocityChange);
        ++pushes;
        for (int i = 0; i < 3; ++i) {
            Step();
            ++steps;
            const glm::vec3 v = Body(faller)->Velocity();
            EXPECT_NEAR(v.y, -9.81f * kDt * float(steps), 1e-4f) << when << ", step " << steps;
            EXPECT_NEAR(v.x, float(pushes), 1e-6f) << when << ", step " << steps;
        }
    };
    fall("without its collider");
    collider->SetEnabled(true);
    fall("with it");
    collider->SetEnabled(false);
    fall("without it again");
}

TEST_F(MotionTest, BadInputIsRejectedWithoutPoisoningTheBody) {
    GameObject* go = Sphere("body", {0, 0, 0});
    Rigidbody* rb = Body(go);
    rb->SetMass(-3);
    EXPECT_GT(rb->Mass(), 0.0f);
    rb->SetDrag(NAN);
    EXPECT_EQ(rb->Drag(), 0.0f);
    rb->AddForce({NAN, 0, 0});
    rb->SetVelocity({INFINITY, 0, 0});
    Step(3);
    EXPECT_EQ(rb->Velocity(), glm::vec3(0));
    EXPECT_EQ(go->transform().Position(), glm::vec3(0));
}

}  // namespace
}  // namespace vx::testing
