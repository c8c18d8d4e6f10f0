// The rank meter of the top bar: its start, the jump of a landing over several thresholds, the
// level-up moment a second later, the hidden meter at the top rank; and the invention names.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Inventions.h"
#include "game/ui/RankDisplay.h"
#include "game/economy/Ranks.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/SolarSystem.h"

namespace {

struct RankDisplayTest : ::testing::Test {
    vx::Engine engine;
    RankDisplay* meter = nullptr;
    vx::GameObject* meterContent = nullptr;

    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        Constants::SaveDefaults();
        Constants::SetSeed(Constants::FirstSeed);
    }
    void SetPopulation(int population) {
        auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.Population = population;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    }
    void Build() {
        Ranks::UpdateRank();
        vx::BuildScope build;
        vx::GameObject* root = vx::GameObject::Create("Rank");
        meter = root->AddComponent<RankDisplay>();
        meter->m_rankNumber =
            vx::GameObject::Create("N", &root->transform())->AddComponent<vx::Text>();
        meter->m_nameText =
            vx::GameObject::Create("T", &root->transform())->AddComponent<vx::Text>();
        meterContent = vx::GameObject::Create("Meter", &root->transform());
        meter->m_meterContent = meterContent;
        meter->m_populationSlider = meterContent->AddComponent<vx::Image>();
        meter->m_populationText =
            vx::GameObject::Create("P", &meterContent->transform())->AddComponent<vx::Text>();
    }
    void Frames(int n) { engine.RunFrames(n); }
    std::string Shown() const { return meter->m_populationText->GetText(); }
    float Slider() const { return meter->m_populationSlider->fillAmount; }
};

TEST_F(RankDisplayTest, ANewGameIsTheFirstRankAimingAtThirty) {
    Build();
    Frames(1);
    EXPECT_EQ(meter->m_rankNumber->GetText(), "1");
    EXPECT_EQ(meter->m_nameText->GetText(), "太空新秀");
    EXPECT_EQ(Shown(), "0/30");
    EXPECT_FLOAT_EQ(Slider(), 0);
}

TEST_F(RankDisplayTest, ALandingOverSeveralThresholdsJumpsStraightToTheHighestRank) {
    SetPopulation(25);
    Build();
    Frames(1);
    EXPECT_EQ(Shown(), "25/30");

    // The landing stores 250 in all, the bookkeeper recounts and ranks up, then says so.
    SetPopulation(250);
    Ranks::UpdateRank();
    SolarSystem::OnPopulationChanged();
    SolarSystem::OnLevelUp();
    Frames(30);
    // Before the level-up moment the meter still aims at the old target: full and beyond it.
    EXPECT_EQ(meter->m_rankNumber->GetText(), "1");
    EXPECT_EQ(meter->Target(), 30);
    EXPECT_GT(meter->ShownPopulation(), 30);
    EXPECT_FLOAT_EQ(Slider(), 1);
    Frames(40);
    EXPECT_EQ(meter->m_rankNumber->GetText(), "4");
    EXPECT_EQ(meter->m_nameText->GetText(), "新手飞行员");
    EXPECT_EQ(meter->Target(), 410);  // the threshold of rank 5
    Frames(300);
    EXPECT_EQ(Shown(), "250/410");
}

TEST_F(RankDisplayTest, TheTopRankHidesTheMeter) {
    SetPopulation(50000);
    Build();
    Frames(1);
    EXPECT_EQ(meter->m_rankNumber->GetText(), "50");
    EXPECT_EQ(meter->m_nameText->GetText(), "银河统治者");
    EXPECT_FALSE(meterContent->ActiveSelf());
}

TEST(InventionsTest, DiscoveryPositionsNameTheirInventions) {
    EXPECT_EQ(Inventions::List.size(), 53u);
    EXPECT_EQ(Inventions::Get(0), "-");
    EXPECT_EQ(Inventions::Get(1), "星际旅行");  // the home solar system's
    EXPECT_EQ(Inventions::Get(50), "星系中心开启者");
    EXPECT_EQ(Inventions::Get(51), Inventions::Get(52));
    EXPECT_EQ(Inventions::Get(99), "-");
}

}  // namespace
