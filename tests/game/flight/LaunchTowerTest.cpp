// The launch tower: the hospital's appearance, the scaffolding of a bought pod, boarding
// astronauts and the moving top.

#include <ostream>

#include "engine/animation/AnimationPlayer.h"
#include "game/solarsystem/Astronaut.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/SpaceshipPod.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

// One row of the table. The first two fields are written to the save before the scene is built,
// the next three are what must hold afterwards, and the sentence serves as both printed name and
// failure message.
struct HospitalCase {
    bool visitedGalaxy;
    int population;
    // The sign's own flag and its saved record do not depend on the hospital showing: in the
    // full-system row the hospital is inactive while both are still true.
    bool shown, signShown, signRecorded;
    const char* why;
};

// Test names show the case's sentence; printed raw they would show the pointer's bytes, which
// change every build and so rename the CTest entries.
void PrintTo(const HospitalCase& c, std::ostream* os) {
    *os << c.why;
}

class HospitalTest : public FlightScene, public ::testing::WithParamInterface<HospitalCase> {};

TEST_P(HospitalTest, ShowsAfterTheGalaxyVisitUntilTheSystemIsFull) {
    const HospitalCase& c = GetParam();
    // Both values must be in the store before Build, because the checks follow its two opening
    // frames with no further step. SetUp puts in a fresh store, so no row sees another's record.
    Save::SetBool(SaveKeys::HasVisitedGalaxy, c.visitedGalaxy);
    GameSave::SavePlanetPopulation(5, c.population);
    Build();
    LaunchTower& tower = *world.tower;
    EXPECT_EQ(tower.m_hospital->ActiveSelf(), c.shown) << c.why;
    EXPECT_EQ(tower.m_hospitalNewSign->ActiveSelf(), c.signShown) << c.why;
    EXPECT_EQ(GameSave::HasHospitalNewSignShown(), c.signRecorded) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HospitalTest,
    ::testing::Values(
        HospitalCase{false, 0, false, false, false, "hidden before the galaxy, marker unrecorded"},
        HospitalCase{true, 0, true, true, true, "first appearance shows and records the marker"},
        HospitalCase{true, 1000, false, true, true, "a full system hides it, marker recorded"}));

using TowerTest = FlightScene;

TEST_F(TowerTest, ABoardingAstronautCountsAtOnceAndIsRemovedAfterOneAndAQuarterSeconds) {
    Build();
    const int before = AstronautManager::AstronautsInShip;
    // Counts afresh at each call, by the Astronaut components below the tower's moving pivot.
    const auto walkers = [&] {
        return world.tower->m_pivot->GetComponentsInChildren<Astronaut>().size();
    };
    world.tower->SpawnAstronaut();
    EXPECT_EQ(AstronautManager::AstronautsInShip, before + 1);
    EXPECT_EQ(walkers(), 1u);
    EXPECT_TRUE(world.tower->m_pivot->GetComponentInChildren<Astronaut>()->Walking());
    // The two waits end at 1.2 s and 1.3 s, on either side of the 1.25 s removal.
    StepSeconds(1.2f);
    EXPECT_EQ(walkers(), 1u);
    StepSeconds(0.1f);
    EXPECT_EQ(walkers(), 0u);
}

TEST_F(TowerTest, ASecondPodBoughtDuringTheScaffoldingStartsItAgain) {
    Build();
    LaunchTower& tower = *world.tower;
    vx::GameObject& scaffolding = tower.m_scaffoldingAnimator->gameObject();
    EXPECT_FALSE(scaffolding.ActiveSelf());
    tower.OnPodPurchase();
    EXPECT_TRUE(scaffolding.ActiveSelf());
    StepSeconds(1.0f);
    tower.OnPodPurchase();  // 0.2 s before it would start coming down
    // Now 2.1 s after the first purchase but only 1.1 s after the second. Without a restart the
    // scaffolding would have started down at 1.2 s.
    StepSeconds(1.1f);
    EXPECT_TRUE(tower.ScaffoldingRunning());
    EXPECT_FALSE(tower.m_scaffoldingAnimator->IsPlaying("ScaffoldDisappear"))
        << "restarted, still standing";
    // 1.3 s after the second purchase, past the 1.2 s of standing; the next wait ends at 1.8 s, by
    // when the way down must be over and the object hidden.
    StepSeconds(0.2f);
    EXPECT_TRUE(tower.m_scaffoldingAnimator->IsPlaying("ScaffoldDisappear"));
    StepSeconds(0.5f);
    EXPECT_FALSE(tower.ScaffoldingRunning());
    EXPECT_FALSE(scaffolding.ActiveSelf());
}

TEST_F(TowerTest, TheTopSettlesAtTheCapsuleOnThePadAndStaysAfterLaunch) {
    Build(5);
    // Looks up the front of PodList, the capsule, at each call, so the height stays right after
    // AddPod.
    const auto capsuleY = [] {
        return OperateManager::SpaceshipMaster->Spaceship()
            ->PodList.front()
            ->transform()
            .Position()
            .y;
    };
    const auto topY = [&] { return world.tower->m_pivot->transform().Position().y; };
    StepSeconds(3);
    EXPECT_NEAR(topY(), capsuleY(), 0.01f);
    Operate().AddPod();
    StepSeconds(3);
    EXPECT_NEAR(topY(), capsuleY(), 0.01f) << "a taller rocket lifts the top";
    // Taken with the rocket still on the pad. The later comparison is to float precision, so even
    // a slight drift after the climbing rocket would fail.
    const float launchedAt = topY();
    LaunchAndWaitForWindow();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(topY(), launchedAt);
}

}  // namespace
}  // namespace flighttest
