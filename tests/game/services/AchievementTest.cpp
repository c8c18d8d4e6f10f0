// Achievements earned the way a player earns them: boosts ranked by real taps in a real flight,
// explosions at given scores and crews, population recounts; each first unlock announced once.

#include <map>

#include "game/flight/AstronautManager.h"
#include "game/frame/GameSave.h"
#include "engine/ui/Text.h"
#include "game/scenes/SocialPopups.h"
#include "game/services/AchievementIDs.h"
#include "game/services/SocialManager.h"
#include "game/ui/AchievementToast.h"
#include "game/services/LocalSocialService.h"
#include "game/solarsystem/SolarSystem.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

using ID = AchievementIDs::ID;

struct AchievementTest : FlightScene {
    void SetUp() override {
        FlightScene::SetUp();
        LocalSocialService::UseMemory();
        m_unlockSub = vx::Subscription(LocalSocialService::OnUnlocked, [this](ID id) { ++announced[id]; });
    }
    void TearDown() override {
        m_unlockSub.Reset();
        FlightScene::TearDown();
    }
    static std::int64_t Reports(ID id) { return LocalSocialService::Reports(id); }
    void Boost(bool insane) {
        TapAtFraction(insane ? 0.97f : 0.05f);
        ASSERT_EQ(OperateManager::LastBoostRank == BoostRankValue::RankValue::Insane, insane);
        WaitForPushEnd();
    }
    // Grows the flight's best altitude until the total score reads `score`.
    void ScoreExactly(int score) {
        while (Round().TotalScore() < score) GameCugtas::AddTotalScore(0.0005f);
        ASSERT_EQ(Round().TotalScore(), score);
    }
    std::map<ID, int> announced;

private:
    vx::Subscription m_unlockSub;
};

TEST_F(AchievementTest, InsaneRowsTotalsAndTheLastPodAreCountedBoostByBoost) {
    Build(10);  // nine boosts; the ninth leaves one pod
    LaunchAndWaitForWindow();
    struct Row {
        bool insane;
        int insane_, insanotron, burntButt;  // reports after this boost
    };
    const Row rows[] = {
        {true, 0, 0, 0},   // 1st in a row
        {true, 0, 0, 0},   // 2nd in a row: not yet
        {true, 1, 0, 0},   // 3rd in a row; 3 in all
        {false, 1, 0, 0},  // the row restarts, the total does not
        {true, 1, 1, 0},   // 4th in all
        {true, 1, 2, 0},
        {true, 2, 3, 0},   // 3rd of the new row
        {true, 3, 4, 0},   // two pods left
        {true, 4, 5, 1},   // one pod left, 5th in a row
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("boost " + std::to_string(++n));
        Boost(r.insane);
        EXPECT_EQ(Reports(ID::Insane), r.insane_);
        EXPECT_EQ(Reports(ID::Insanotron), r.insanotron);
        EXPECT_EQ(Reports(ID::BurntButt), r.burntButt);
    }
    // Reported again and again, unlocked and announced once, at the first time.
    EXPECT_EQ(announced[ID::Insane], 1);
    EXPECT_EQ(announced[ID::Insanotron], 1);
    EXPECT_TRUE(LocalSocialService::Unlocked(ID::Insane));
    EXPECT_FALSE(LocalSocialService::Unlocked(ID::FastLifter));
}

// Ignites and spends every pod as fast as taps go: the last boost comes some 2.1 s after launch.
struct FastLift : AchievementTest, ::testing::WithParamInterface<int> {};

TEST_P(FastLift, NeedsTenPodsSpentWithinThreeSecondsOfTheLaunch) {
    const int pods = GetParam();
    Build(pods);
    LaunchAndWaitForWindow();  // two seconds of ignition
    for (int i = 0; i < pods - 1; ++i) {
        Tap();
        Step();
    }
    EXPECT_EQ(Reports(ID::FastLifter), pods == 10 ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Pods, FastLift, ::testing::Values(9, 10));

TEST_F(AchievementTest, ExplosionsCountTheirScoreAndTheCrewAboard) {
    Build(5);
    struct Row {
        int score, crew;
        bool precise, criminal;
    };
    const Row rows[] = {{9994, 199, false, false},
                        {9995, 200, true, true},
                        {10005, 0, true, false},
                        {10006, 500, false, true}};
    int precise = 0, criminal = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.score) + " points, " + std::to_string(r.crew) + " aboard");
        ScoreExactly(r.score);
        AstronautManager::AstronautsInShip = r.crew;
        GameCugtas::OnGameOver.Invoke(Cause::Exploded, false);
        precise += r.precise;
        criminal += r.criminal;
        EXPECT_EQ(Reports(ID::PreciseExploder), precise);
        EXPECT_EQ(Reports(ID::CriminalPunisher), criminal);
    }
    // A landing with the same numbers earns neither.
    GameCugtas::OnGameOver.Invoke(Cause::Landed, false);
    EXPECT_EQ(Reports(ID::PreciseExploder), precise);
    EXPECT_EQ(Reports(ID::CriminalPunisher), criminal);
}

TEST_F(AchievementTest, PopulationRecountsLookAtTheCrewAndAFullSystem) {
    Build(5);
    SolarSystem* system = SolarSystem::Instance();
    ASSERT_NE(system, nullptr);
    AstronautManager::AstronautsInShip = 199;
    system->UpdatePopulationCount();
    EXPECT_EQ(Reports(ID::ANewStart), 0);
    AstronautManager::AstronautsInShip = 200;
    system->UpdatePopulationCount();
    EXPECT_EQ(Reports(ID::ANewStart), 1);

    GameSave::SavePlanetPopulation(0, Constants::MaxPopulationOnSolarSystem - 1);
    system->UpdatePopulationCount();
    EXPECT_EQ(Reports(ID::Colonizer), 0);
    GameSave::SavePlanetPopulation(1, 1);
    system->UpdatePopulationCount();
    EXPECT_EQ(Reports(ID::Colonizer), 1);
    EXPECT_EQ(Reports(ID::Master), 0);
}

TEST_F(AchievementTest, TheSavedBestScorePopulationAndDeadAstronautsReachTheLeaderboards) {
    Build(5);
    LaunchAndWaitForWindow();
    AstronautManager::AstronautsInShip = 3;
    ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 10));  // the window runs out
    EXPECT_EQ(LocalSocialService::Best(LeaderboardID::ID::DeadAstronauts), 3);
    EXPECT_EQ(LocalSocialService::Best(LeaderboardID::ID::HighestAltitude), GameSave::GetBestScore());
    auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
    home.Population = 40;
    GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    GameSave::SavePlanetPopulation(2, 40);
    EXPECT_EQ(GameSave::GetTotalPopulation(), 40);
    EXPECT_EQ(LocalSocialService::Best(LeaderboardID::ID::HighestPopulation), GameSave::GetTotalPopulation());
}

TEST_F(AchievementTest, EachFirstUnlockShowsItsToastOnceInTurn) {
    Build(5);
    BuildAchievementToast();
    Step();
    AchievementToast* toast = vx::GameObject::FindObjectOfType<AchievementToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->Showing());
    SocialManager::ReportProgress("Gold", 100);
    SocialManager::ReportProgress("Gold", 100);  // met again: no second toast
    SocialManager::ReportProgress("Master", 50);  // progress short of 100 unlocks nothing
    SocialManager::ReportProgress("Colonizer", 100);
    Step();
    ASSERT_TRUE(toast->Showing());
    EXPECT_EQ(toast->m_name->GetText(), "金子之心");
    StepSeconds(AchievementToast::ShowSeconds + 0.1f);
    ASSERT_TRUE(toast->Showing());
    EXPECT_EQ(toast->m_name->GetText(), "殖民者");
    StepSeconds(AchievementToast::ShowSeconds + 0.1f);
    EXPECT_FALSE(toast->Showing());
    EXPECT_FALSE(LocalSocialService::Unlocked(ID::Master));
}

}  // namespace
}  // namespace flighttest
