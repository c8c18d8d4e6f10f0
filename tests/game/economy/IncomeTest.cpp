/*
 * Checks how a stored population becomes a coin rate, how boosts scale that rate, how it is paid
 * online and offline, and how population sets the rank. The tests write the home system's
 * population to the save first and then query the static managers. Rate, boost timers and current
 * rank are static and outlive a single test, so the fixture resets the rate and the timers before
 * each one. Saving a population does not itself refresh the rate, which is why UpdateIncome
 * follows the save where the rate is read directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/PopulationIncome.h"
#include "game/economy/PopulationTargets.h"
#include "game/economy/Ranks.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "tests/game/support/FreshStore.h"

namespace {

struct IncomeTest : testsupport::FreshStore {
    void SetUp() override {
        FreshStore::SetUp();
        Constants::SaveDefaults();
        IncomeManager::ResetBoostTimers();
        IncomeManager::TotalIncomePerSecond = 0;
    }
    // Reads the stored record, changes one field and writes it back, so the system's other saved
    // values survive.
    void SetHomePopulation(int population) {
        auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.Population = population;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    }
};

TEST_F(IncomeTest, HomeColonyPaysPerInhabitantAndTheBoostsMultiply) {
    SetHomePopulation(1000);
    IncomeManager::UpdateIncome();
    // Each inhabitant earns 0.006 coins a second, so 1000 give 6. Doubling makes 12, and the
    // fivefold voyager boost on top makes 60.
    EXPECT_FLOAT_EQ(IncomeManager::TotalIncomePerSecond, 6.0f);
    EXPECT_FLOAT_EQ(PopulationIncome::GetIncomePerSecondOnSolarSystem(993),
                    PopulationIncome::GetIncomePerSecondOnSolarSystem(51));

    IncomeManager::DoubleIncomeSecondsLeft = 1000;
    IncomeManager::EnableDoubleIncome();  // restarts at full length, never adds up
    EXPECT_FLOAT_EQ(IncomeManager::DoubleIncomeSecondsLeft, 14400);
    EXPECT_FLOAT_EQ(IncomeManager::TotalIncomePerSecond, 12.0f);
    IncomeManager::EnableVoyagerIncome();
    EXPECT_FLOAT_EQ(IncomeManager::TotalIncomePerSecond, 60.0f);
}

TEST_F(IncomeTest, OfflineIncomeIsCappedAtEightHoursAndNeverNegative) {
    SetHomePopulation(1000);
    IncomeManager::UpdateIncome();
    // Ten hours are cut to 28800 s; 6 coins a second, doubled for offline pay, make 345600.
    EXPECT_FLOAT_EQ(IncomeManager::OfflineIncomeFor(10 * 3600), 345600.0f);
    EXPECT_FLOAT_EQ(IncomeManager::OfflineIncomeFor(-50), 0.0f);
}

TEST_F(IncomeTest, TheRunningManagerPaysEverySecondAndHalvesWhenTheBoostEnds) {
    SetHomePopulation(1000);
    vx::Engine engine;
    {
        vx::BuildScope build;
        vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
        vx::GameObject::Create("Income")->AddComponent<IncomeManager>();
    }
    IncomeManager::EnableDoubleIncome();
    // Covers two doubled payments and runs out before the third second ends, so the rate drops
    // back within the run.
    IncomeManager::DoubleIncomeSecondsLeft = 2.5f;
    engine.RunSeconds(2.0f);
    EXPECT_NEAR(ResourceManager::CoinCount(), 24.0f, 0.01f);  // two payments of 12
    engine.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(IncomeManager::TotalIncomePerSecond, 6.0f);
}

TEST(PopulationTargetsTest, SelectedRankTargets) {
    const std::pair<int, int> table[] = {{0, 0},      {1, 30},     {2, 110},    {3, 240},
                                         {5, 630},    {10, 2350},  {20, 8770},  {25, 13400},
                                         {30, 18940}, {40, 32720}, {49, 48120}, {50, 50000}};
    for (auto [index, target] : table)
        EXPECT_EQ(PopulationTargets::GetPopulationTargetAtIndex(index), target) << index;
}

TEST_F(IncomeTest, RankFollowsTheTotalPopulation) {
    SetHomePopulation(29);
    // Ranks count from 1 and targets from index 0: 29 is short of the 30 at index 1, and reaching
    // 30 gives rank 2.
    EXPECT_EQ(Ranks::GetRank().Index, 1);
    SetHomePopulation(30);
    EXPECT_EQ(Ranks::GetRank().Index, 2);
    SetHomePopulation(2350);
    const Status s = Ranks::GetRank();
    EXPECT_EQ(s.Index, 11);
    EXPECT_EQ(s.Name, "太阳能中士");
    // PopulationTarget takes no argument and follows CurrentRank, so the rank has to be stored
    // before the target is read.
    Ranks::CurrentRank = s;
    EXPECT_EQ(PopulationTargets::PopulationTarget(), 2820);  // the target of rank 12
}

}  // namespace
