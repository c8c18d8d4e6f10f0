// The launch round as the player meets it: the boost window, its grace, the ranks, the taps that
// count and those that do not, and the endings.

#include <ostream>

#include "engine/physics/Rigidbody.h"
#include "game/ui/ButtonPod.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/FlightSettings.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

using RoundTest = FlightScene;
using R = BoostRankValue::RankValue;

TEST(RoundRules, WindowLengthsShrinkFromTheFullRocketToOneSecond) {
    struct Row {
        int maxPods, podsLeftAtTap;
        float window;
    };
    // The window a tap at PodsLeft = p is made in is set after the tap before it, from p.
    const Row rows[] = {{5, 4, 1.75f},    {5, 3, 1.375f},   {5, 2, 1.0f},     {10, 9, 2.1667f},
                        {10, 8, 2.0f},    {10, 7, 1.8333f}, {10, 6, 1.6667f}, {10, 5, 1.5f},
                        {10, 4, 1.3333f}, {10, 3, 1.1667f}, {10, 2, 1.0f},    {3, 2, 1.0f}};
    for (const Row& r : rows)
        EXPECT_NEAR(GameCugtas::WindowLength(r.podsLeftAtTap, r.maxPods), r.window, 1e-4f)
            << r.maxPods << " pods, tap at " << r.podsLeftAtTap;
}

TEST(RoundRules, TotalScoreIsTruncatedInSinglePrecision) {
    EXPECT_EQ(GameCugtas::TotalScoreFor(0, 1), 0);
    EXPECT_EQ(GameCugtas::TotalScoreFor(100, 0), 1500);
    EXPECT_EQ(GameCugtas::TotalScoreFor(100, 1), 1589);  // 1589.9999 truncated
    EXPECT_EQ(GameCugtas::TotalScoreFor(100, 2), 1680);
}

TEST_F(RoundTest, RanksComeFromTheUsedFractionWithStrictThresholds) {
    Build();
    // Thresholds that are exact in binary, so "equal" really is equal.
    BoostRankValues ranks;
    ranks.Values = {{R::Insane, 0.75f, {}, {}},
                    {R::Perfect, 0.5f, {}, {}},
                    {R::Great, 0.25f, {}, {}},
                    {R::Good, 0.125f, {}, {}},
                    {R::OK, 99.0f, {}, {}}};  // never read
    Operate().m_boostValues = ranks;
    struct Row {
        float left;
        R rank;
    };
    const Row rows[] = {{0.25f, R::Perfect},  // f = 0.75 exactly: not Insane
                        {0.24f, R::Insane},  {0.5f, R::Great}, {0.75f, R::Good},
                        {0.875f, R::OK},     {1.0f, R::OK},  // a fresh window
                        {-0.02f, R::Insane}};                // inside the grace, f > 1
    Round().BoostTimeMax = 1.0f;
    for (const Row& r : rows) {
        Round().BoostTimeLeft = r.left;
        EXPECT_EQ(Operate().GetBoostValues().Rank, r.rank) << "left " << r.left;
    }
}

TEST_F(RoundTest, TapWhileIgnitingDoesNothingAndTheWindowWaitsForFlight) {
    Build();
    Tap();
    Step(10);
    Tap();
    Step();
    EXPECT_EQ(StateNow(), State::Igniting);
    EXPECT_EQ(OperateManager::PodsLeft, 5);
    EXPECT_FLOAT_EQ(Round().BoostTimeLeft, 2.5f);  // frozen during ignition
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Flying; }, 5));
    Step(6);
    EXPECT_LT(Round().BoostTimeLeft, 2.5f);
}

TEST_F(RoundTest, ALateTapInsideTheGraceIsTakenAndAMissedWindowExplodes) {
    Build();
    LaunchAndWaitForWindow();
    Round().BoostTimeLeft = 0;
    Step();  // -1/60: inside the 0.03 s grace
    EXPECT_EQ(StateNow(), State::Flying);
    Tap();
    EXPECT_EQ(StateNow(), State::Boosting);
    EXPECT_EQ(OperateManager::PodsLeft, 4);
    EXPECT_EQ(OperateManager::LastBoostRank, R::Insane);  // f slightly above 1

    WaitForPushEnd();
    EXPECT_EQ(StateNow(), State::Flying);
    Round().BoostTimeLeft = 0;
    Step();
    EXPECT_EQ(StateNow(), State::Flying);
    Step();  // -2/60 < -0.03
    EXPECT_EQ(StateNow(), State::Exploded);
    const float explodedAt = now;
    ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 3));
    EXPECT_EQ(gameOvers, std::vector<Cause>{Cause::Exploded});
    EXPECT_NEAR(gameOverTimes[0] - explodedAt, 1.0f, 2 * kFrame);
}

TEST_F(RoundTest, TheWindowStandsStillDuringABoostPushAndTheNextOneIsShorter) {
    Build(5);
    LaunchAndWaitForWindow();
    TapAtFraction(0.9f);
    const float frozen = Round().BoostTimeLeft;
    engine.Frame(0.3f);  // a long frame changes nothing while Boosting
    EXPECT_EQ(StateNow(), State::Boosting);
    EXPECT_FLOAT_EQ(Round().BoostTimeLeft, frozen);
    WaitForPushEnd();
    EXPECT_FLOAT_EQ(Round().BoostTimeMax, 1.75f);
}

TEST_F(RoundTest, ATapDuringABoostPushRestartsItAndRanksFromAFreshWindow) {
    Build(5);
    LaunchAndWaitForWindow();
    TapAtFraction(0.97f);
    ASSERT_EQ(OperateManager::LastBoostRank, R::Insane);
    const float coins = ResourceManager::CoinCount();
    Step(30);
    Tap();
    EXPECT_EQ(OperateManager::PodsLeft, 3);
    EXPECT_EQ(OperateManager::LastBoostRank, R::OK);  // used fraction 0 after the reset
    EXPECT_FLOAT_EQ(Round().BoostTimeLeft, Round().BoostTimeMax);
    EXPECT_FLOAT_EQ(ResourceManager::CoinCount(), coins);  // OK pays nothing
    // The push runs its full 1.8 s again from the second tap.
    StepSeconds(1.7f);
    EXPECT_EQ(StateNow(), State::Boosting);
    WaitForPushEnd();
    EXPECT_EQ(StateNow(), State::Flying);
}

TEST_F(RoundTest, FivePodsGiveFourBoostsAndTheFifthTapDoesNothing) {
    Build(5);
    int lastBoostUsed = 0;
    std::vector<bool> lastPodFlags;
    vx::Subscription a(OperateManager::OnLastBoostUsed, [&] { ++lastBoostUsed; });
    vx::Subscription b(OperateManager::OnBoostStarted,
                       [&](BoostRankValue, bool last) { lastPodFlags.push_back(last); });
    LaunchAndWaitForWindow();
    for (int i = 0; i < 3; ++i) {
        TapAtFraction(0.9f);
        WaitForPushEnd();
    }
    EXPECT_EQ(lastBoostUsed, 0);
    TapAtFraction(0.9f);  // at PodsLeft 2: the last
    EXPECT_EQ(lastBoostUsed, 1);
    EXPECT_EQ(lastPodFlags, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(OperateManager::PodsLeft, 1);
    Step(10);
    Tap();
    Step(120);
    Tap();
    EXPECT_EQ(lastPodFlags.size(), 4u);
    EXPECT_EQ(OperateManager::PodsLeft, 1);
}

TEST_F(RoundTest, ExplodeIsIgnoredOutsideFlying) {
    Build(5);
    Operate().Explode();
    EXPECT_EQ(StateNow(), State::WaitingForIgnition);
    LaunchAndWaitForWindow();
    TapAtFraction(0.5f);
    Operate().Explode();
    EXPECT_EQ(StateNow(), State::Boosting);
}

TEST_F(RoundTest, AddingAPodAtNineCompletesTheRocketAndIsSaved) {
    Build(9);
    EXPECT_FALSE(OperateManager::IsSpaceshipComplete());
    Operate().AddPod();
    EXPECT_EQ(OperateManager::MaxPods, 10);
    EXPECT_EQ(OperateManager::PodsLeft, 10);
    EXPECT_TRUE(OperateManager::IsSpaceshipComplete());
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).PodCount, 10);
    EXPECT_NEAR(OperateManager::SpaceshipMaster->Altitude(), 0.0f, 1e-4f);  // re-aligned on the pad
}

struct StoredPods {
    int stored, flown;
};
void PrintTo(const StoredPods& c, std::ostream* os) {
    *os << "stored " << c.stored;
}

class StoredPodCount : public FlightScene, public ::testing::WithParamInterface<StoredPods> {};

// A save tool may write any count: each round must open as many windows as the ship shows.
TEST_P(StoredPodCount, IsBroughtInsideWhatTheRocketHolds) {
    Build(GetParam().stored);
    EXPECT_EQ(OperateManager::MaxPods, GetParam().flown);
    EXPECT_EQ(OperateManager::PodsLeft, GetParam().flown);
    EXPECT_EQ(int(OperateManager::SpaceshipMaster->Spaceship()->PodList.size()), GetParam().flown);
    // A pod always costs something: a price of zero or less would pay the player for buying.
    EXPECT_GT(ButtonPod::PodCost(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredPodCount,
                         ::testing::Values(StoredPods{-3, 5}, StoredPods{1, 5}, StoredPods{2, 5}, StoredPods{4, 5},
                                           StoredPods{5, 5}, StoredPods{7, 7},
                                           StoredPods{10, 10}, StoredPods{11, 10},
                                           StoredPods{25, 10}));

// Holds the rocket's assembled ship at height y by hand (the body made kinematic, so the
// physics does not fight back). The ship, not the body: each boost moves the body's pivot.
void HoldRocketAt(float y) {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    sm->Body()->SetVelocity(glm::vec3(0));
    sm->Body()->SetIsKinematic(true);
    const float shipY = sm->Spaceship()->Position().y;
    sm->transform().SetPosition(sm->transform().Position() + glm::vec3(0, y - shipY, 0));
}
float ShipHeight() {
    return OperateManager::SpaceshipMaster->Spaceship()->Position().y;
}

TEST_F(RoundTest, ADescentIsAFallOfMoreThanOneUnitAndDecidesTheHighscore) {
    GameSave::SaveBestScore(0, 0);
    Build(5);
    int descents = 0;
    vx::Subscription d(OperateManager::OnDescendStarted, [&] { ++descents; });
    LaunchAndWaitForWindow();
    const float top = ShipHeight() + 40.0f;
    HoldRocketAt(top);
    Step(2);
    HoldRocketAt(top - 0.9f);
    Step(2);
    EXPECT_EQ(descents, 0);
    HoldRocketAt(top - 1.5f);
    Step(2);
    EXPECT_EQ(descents, 1);
    EXPECT_TRUE(Round().HighscoreMade);
    const int score = Round().TotalScore();
    EXPECT_GT(score, 0);
    EXPECT_EQ(GameSave::GetBestScore(), score);
    EXPECT_NEAR(GameCugtas::HighscoreAltitude(), OperateManager::SpaceshipMaster->Position().y,
                1e-3f);
    HoldRocketAt(top - 30.0f);
    Step(2);
    EXPECT_EQ(descents, 1);  // once per flight
}

TEST_F(RoundTest, AFlightThatNeverBeatsTheBestIsCheckedAgainAtItsEnd) {
    GameSave::SaveBestScore(1000000, 5);
    Build(5);
    LaunchAndWaitForWindow();
    Round().BoostTimeLeft = -1;  // missed
    Step();
    ASSERT_EQ(StateNow(), State::Exploded);
    EXPECT_FALSE(Round().HighscoreMade);
    EXPECT_EQ(GameSave::GetBestScore(), 1000000);
    EXPECT_FLOAT_EQ(GameCugtas::HighscoreAltitude(), 5.0f);
}

TEST_F(RoundTest, ARocketThatNeverFallsAfterItsLastPodIsGivenUpAfterNinetySeconds) {
    Build(5);
    PlanetObject* first = world.planets->NextPlanet();
    ASSERT_NE(first, nullptr);
    // In range of the first planet but short of it: the pull acts on a body held in place.
    const float y = first->transform().Position().y - 40.0f;
    LaunchAndWaitForWindow();
    for (int i = 0; i < 4; ++i) {
        HoldRocketAt(y);
        TapAtFraction(0.9f);
        if (i < 3) WaitForPushEnd();
    }
    ASSERT_TRUE(world.planets->IsWithinPlanetRange());
    for (int i = 0; i < 89 * 60; ++i) {
        HoldRocketAt(y);
        Step();
    }
    EXPECT_EQ(StateNow(), State::Landing);
    EXPECT_TRUE(gameOvers.empty());
    for (int i = 0; i < 3 * 60; ++i) {
        HoldRocketAt(y);
        Step();
    }
    EXPECT_EQ(StateNow(), State::Floating);
    EXPECT_EQ(gameOvers, std::vector<Cause>{Cause::StayedInSpace});
}

TEST_F(RoundTest, AFlightAlreadyEndedInSpaceIsNotTimedOutAgain) {
    Build(5);
    const float y = ShipHeight() + 5.0f;
    LaunchAndWaitForWindow();
    for (int i = 0; i < 4; ++i) {
        HoldRocketAt(y);  // far below every planet: out of range
        TapAtFraction(0.9f);
        if (i < 3) WaitForPushEnd();
    }
    EXPECT_EQ(StateNow(), State::Floating);
    for (int i = 0; i < 100 * 60; ++i) {
        HoldRocketAt(y);
        Step();
    }
    // Ended once, at rest after the last push; its state still reads Landing.
    EXPECT_EQ(gameOvers, std::vector<Cause>{Cause::StayedInSpace});
    EXPECT_EQ(GameCugtas::LastEndCause, Cause::StayedInSpace);
    EXPECT_EQ(StateNow(), State::Landing);
}

TEST_F(RoundTest, ARocketGivenUpOutOfRangeThatDriftsIntoAPlanetLandsOnIt) {
    Build(5);
    const float y = ShipHeight() + 5.0f;
    LaunchAndWaitForWindow();
    for (int i = 0; i < 4; ++i) {
        HoldRocketAt(y);  // far below every planet: given up at the last boost
        TapAtFraction(0.9f);
        if (i < 3) WaitForPushEnd();
    }
    ASSERT_EQ(StateNow(), State::Floating);
    ASSERT_EQ(world.planets->LandingPlanet(), nullptr);
    const int aboard = 7;
    AstronautManager::AstronautsInShip = aboard;
    PlanetObject* touched = world.planets->AllPlanets()[2].Get();
    Operate().OnLand(&touched->gameObject());  // the planet reports the touch
    EXPECT_EQ(StateNow(), State::Landed);
    EXPECT_EQ(world.planets->LandingPlanet(), touched);
    ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 3));
    EXPECT_EQ(gameOvers, std::vector<Cause>{Cause::Landed});
    EXPECT_EQ(GameSave::GetPlanetPopulation(2), aboard);
}

}  // namespace
}  // namespace flighttest
