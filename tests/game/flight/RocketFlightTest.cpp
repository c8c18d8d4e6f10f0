// The rocket's body in a real solar-system scene: standing on the pad, the thrust, the drag after
// the last pod in and out of planet range, the touchdown with the astronauts walking out, the
// explosion, and staying in space.

#include <algorithm>

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/content/RocketModels.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/DroppedPiece.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/Vesselship.h"
#include "game/solarsystem/VisualFX.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

class RocketFlight : public FlightScene {
  protected:
    SpaceshipMaster& Rocket() const { return *OperateManager::SpaceshipMaster; }
    Vesselship& Ship() const { return *Rocket().Spaceship(); }
    // Every boost tapped late in its window, up to and including the last one.
    void FlyAllBoostsLate() {
        LaunchAndWaitForWindow();
        while (OperateManager::PodsLeft > 1) {
            TapAtFraction(0.9f);
            if (OperateManager::PodsLeft > 1) WaitForPushEnd();
        }
    }
};

TEST(RocketThrust, TheClimbIsStrongerInLaterDiscoveredSystems) {
    const glm::vec3 up(0, 1, 0);
    const float base = SpaceshipMaster::FlyForceFor(up, 1, 0.02f, 0).y;
    EXPECT_NEAR(SpaceshipMaster::FlyForceFor(up, 1, 0.02f, 1).y / base, 1.07f, 1e-5f);
    EXPECT_NEAR(SpaceshipMaster::FlyForceFor(up, 1, 0.02f, 10).y / base, 1.7f, 1e-5f);
    // Sideways the climb leans harder than it climbs; the boost even more so.
    const glm::vec3 d = glm::normalize(glm::vec3(1, 1, 1));
    const glm::vec3 fly = SpaceshipMaster::FlyForceFor(d, 1, 0.02f, 0);
    const glm::vec3 boost = SpaceshipMaster::BoostForceFor(d, 100, 0.02f);
    EXPECT_NEAR(fly.x / fly.y, 2.25f, 1e-5f);
    EXPECT_NEAR(fly.z / fly.y, 1.5f, 1e-5f);
    EXPECT_NEAR(boost.x / boost.y, 3.0f, 1e-5f);
    EXPECT_NEAR(boost.z / boost.y, 3.0f, 1e-5f);
}

TEST_F(RocketFlight, OnThePadAltitudeIsZeroAndStaysZeroWhenPodsAreBought) {
    Build(5);
    EXPECT_FLOAT_EQ(Rocket().Altitude(), 0.0f);
    const glm::vec3 pad = LaunchPadPosition();
    EXPECT_LT(glm::distance(Ship().GetBoundsBottom(), pad), 1e-3f);

    Operate().AddPod();
    Step();
    EXPECT_EQ(Ship().PodList.size(), 6u);
    EXPECT_FLOAT_EQ(Rocket().Altitude(), 0.0f);
    EXPECT_LT(glm::distance(Ship().GetBoundsBottom(), pad), 1e-3f)
        << "the taller rocket still stands on the pad";

    // No push acts before ignition.
    Rocket().AddForce(glm::vec3(0, 500, 0));
    Step(5);
    EXPECT_EQ(Rocket().Velocity(), glm::vec3(0));
}

TEST_F(RocketFlight, InFlightTheAltitudeStepsUpAtEachBoost) {
    Build(5);
    LaunchAndWaitForWindow();
    for (int boost = 0; boost < 2; ++boost) {
        ASSERT_TRUE(StepUntil(
            [&] { return 1.0f - Round().BoostTimeLeft / Round().BoostTimeMax >= 0.5f; }, 5));
        const float before = Rocket().Altitude();
        const std::size_t pods = Ship().PodList.size();
        Tap();  // the pod falls in the same call and the pivot moves to the pods left
        ASSERT_EQ(Ship().PodList.size(), pods - 1);
        EXPECT_NEAR(Rocket().Altitude() - before, RocketModels::kPodSpacing * 0.5f, 0.2f);
        WaitForPushEnd();
    }
}

TEST_F(RocketFlight, WithinPlanetRangeTheDragRisesToThreeQuartersAndTheRocketKeepsTurning) {
    Build(5);
    FlyAllBoostsLate();
    ASSERT_TRUE(world.planets->IsWithinPlanetRange());
    EXPECT_NE(StateNow(), State::Floating);
    EXPECT_TRUE(Rocket().Rotates());
    StepSeconds(5.5f / 2);
    EXPECT_NEAR(Rocket().Body()->Drag(), 0.375f, 0.02f);
    StepSeconds(5.5f / 2 + 0.2f);
    EXPECT_NEAR(Rocket().Body()->Drag(), 0.75f, 0.01f);
    EXPECT_TRUE(Rocket().Rotates());
}

TEST_F(RocketFlight, DroppedPodsNeverComeAtTheCamera) {
    Build(10);
    LaunchAndWaitForWindow();
    vx::Camera* camera = vx::Camera::Main();
    ASSERT_NE(camera, nullptr);
    int pieces = 0;
    for (int boost = 0; boost < 4; ++boost) {
        // A rocket pushed toward the camera (the boosts lean in depth as well) as its pod drops.
        glm::vec3 v = Rocket().Body()->Velocity();
        v.z = -25.0f;
        Rocket().Body()->SetVelocity(v);
        TapAtFraction(0.9f);
        for (int i = 0; i < 90; ++i) {
            Step();
            for (DroppedPiece* p : vx::GameObject::FindObjectsOfType<DroppedPiece>()) {
                const float depth = camera->WorldToViewportPoint(p->transform().Position()).z;
                EXPECT_GE(depth, DroppedPiece::kMinCameraDistance) << "boost " << boost;
                if (auto* body = p->GetComponent<vx::Rigidbody>()) {
                    EXPECT_GE(body->Velocity().z, 0.0f);
                }
            }
        }
        pieces = std::max(pieces, int(vx::GameObject::FindObjectsOfType<DroppedPiece>(true).size()));
        WaitForPushEnd();
    }
    EXPECT_GT(pieces, 0);
}

TEST_F(RocketFlight, OutOfPlanetRangeTheRocketIsGivenUpAndTumbles) {
    // A single boost, fired right after lift-off, far below the first planet: a rocket cut down
    // to two pods on the pad (no save reads as fewer than five).
    Build(5);
    OperateManager::Instance()->SetPodCount(2);
    Step();
    LaunchAndWaitForWindow();
    Tap();
    ASSERT_FALSE(world.planets->IsWithinPlanetRange());
    EXPECT_EQ(StateNow(), State::Floating);
    EXPECT_FALSE(Rocket().Rotates());
    ASSERT_NE(Ship().ShipCollider(), nullptr);
    EXPECT_TRUE(Ship().ShipCollider()->Enabled());
    PlanetObject* next = world.planets->NextPlanet();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->PlanetCollider()->Enabled());
    const glm::quat before = Rocket().transform().Rotation();
    StepSeconds(5.7f);
    EXPECT_NEAR(Rocket().Body()->Drag(), 1.5f, 0.02f);
    EXPECT_GT(glm::length(Rocket().Body()->AngularVelocity()), 0.0f) << "a slow tumble";
    EXPECT_NE(Rocket().transform().Rotation(), before);
}

TEST_F(RocketFlight, TouchdownSetsTheRocketOnThePlanetAndFiftyAstronautsWalkOut) {
    Build(5);
    std::vector<Cause> ended;
    vx::Subscription sub(SpaceshipMaster::OnFlightEnded, [&](Cause c) { ended.push_back(c); });
    AstronautManager::AstronautsInShip = 60;
    PlanetObject* planet = world.planets->NextPlanet();
    ASSERT_NE(planet, nullptr);
    ASSERT_EQ(world.planets->LandingPlanet(), nullptr);
    // Only the capsule is left, drifting in just below the planet, as a rocket given up outside
    // range would (with the colliders on, as they are then).
    while (Ship().PodList.size() > 1) Ship().UsePod();
    world.planets->EnableColliders();
    const glm::vec3 centre = planet->transform().Position();
    const float radius = PlanetObject::kModelRadius * planet->transform().LossyScale().x;
    Rocket().transform().SetPosition(centre - glm::vec3(0, radius + 0.5f, 0));

    Operate().OnLand(&planet->gameObject());
    const float landedAt = now;
    EXPECT_EQ(StateNow(), State::Landed);
    EXPECT_EQ(world.planets->LandingPlanet(), planet) << "it lands where it touched";
    EXPECT_EQ(ended, std::vector<Cause>{Cause::Landed});
    EXPECT_TRUE(Rocket().Body()->IsKinematic());
    EXPECT_TRUE(Rocket().transform().IsChildOf(planet->LocalRotateNode()));
    EXPECT_NEAR(glm::distance(Rocket().Position(), centre), radius, 0.15f) << "on the surface";
    EXPECT_GT(
        glm::dot(Rocket().transform().Forward(), glm::normalize(Rocket().Position() - centre)),
        0.99f)
        << "standing up from the surface";

    std::vector<float> walkedOutAt;
    int seen = 0;
    while (now - landedAt < 20.0f) {
        Step();
        if (now - landedAt > 5.0f && now - landedAt < 5.0f + kFrame)
            Operate().OnLand(&planet->gameObject());  // a second touchdown is absorbed
        for (; seen < Rocket().SpawnedAstronauts(); ++seen) walkedOutAt.push_back(now - landedAt);
    }
    ASSERT_EQ(walkedOutAt.size(), 50u);
    EXPECT_NEAR(walkedOutAt.front(), 3.5f, 2 * kFrame);
    EXPECT_NEAR(walkedOutAt.back(), 3.5f + 49 * 0.3f, 0.5f);
    EXPECT_EQ(ended, std::vector<Cause>{Cause::Landed});
}

TEST_F(RocketFlight, AnExplosionHidesTheRocketAndLeavesTheBlastBehind) {
    Build(5);
    std::vector<Cause> ended;
    vx::Subscription sub(SpaceshipMaster::OnFlightEnded, [&](Cause c) { ended.push_back(c); });
    LaunchAndWaitForWindow();
    SpaceshipFX* fx = Ship().FX.Get();
    const glm::vec3 centre = Ship().GetBoundsCenter();
    Round().BoostTimeLeft = -1;
    Step();
    ASSERT_EQ(StateNow(), State::Exploded);
    EXPECT_EQ(ended, std::vector<Cause>{Cause::Exploded});
    EXPECT_FALSE(Rocket().gameObject().ActiveInHierarchy());
    ASSERT_NE(fx->ExplosionFX(), nullptr);
    EXPECT_TRUE(fx->ExplosionFX()->IsPlaying());
    EXPECT_TRUE(fx->ExplosionFX()->gameObject().ActiveInHierarchy());
    EXPECT_LT(glm::distance(fx->ExplosionFX()->transform().Position(), centre), 1.0f);
}

TEST_F(RocketFlight, StayingInSpaceFreezesTheRocketWithItsColliderOn) {
    Build(5);
    std::vector<Cause> ended;
    vx::Subscription sub(SpaceshipMaster::OnFlightEnded, [&](Cause c) { ended.push_back(c); });
    LaunchAndWaitForWindow();
    Rocket().StayInSpace();
    EXPECT_TRUE(Rocket().Body()->IsKinematic());
    EXPECT_TRUE(Ship().ShipCollider()->Enabled());
    EXPECT_EQ(ended, std::vector<Cause>{Cause::StayedInSpace});
}

}  // namespace
}  // namespace flighttest
