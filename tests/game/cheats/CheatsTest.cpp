// The developers' cheats in a real flight scene: the keys and buttons do what they say, the boost
// switch keeps a rocket whole, and a run without --cheats has none of it.

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/cheats/CheatSettings.h"
#include "game/cheats/EditorCheats.h"
#include "game/cheats/RuntimeCheats.h"
#include "game/frame/GameSave.h"
#include "game/scenes/CheatsBuilder.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

struct CheatsTest : FlightScene {
    void TearDown() override {
        EditorCheats::BoostCheatOn = false;
        CheatSettings::Enabled = false;
        vx::Time::SetTimeScale(1);
        FlightScene::TearDown();
    }
    void Press(const char* key) {
        vx::Input::InjectKey(key);
        Step(2);  // down, then up
    }
};

TEST_F(CheatsTest, KeypadKeysAddTheirExactCoinsAndCAndTWork) {
    CheatSettings::Enabled = true;
    Build(5);
    BuildCheats();
    Step();
    const float amounts[] = {0.7f, 12345.0f, 123456.0f, 1234567.0f, 12345678.0f, 123456792.0f,
                             1234567936.0f, 12345678848.0f};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("Keypad " + std::to_string(k));
        GameSave::SaveCoinCount(0);
        Press(("Keypad " + std::to_string(k)).c_str());
        EXPECT_EQ(GameSave::GetCoinCount(), amounts[k]);
    }
    Press("C");
    EXPECT_TRUE(EditorCheats::BoostCheatOn);

    vx::Input::InjectKeyDown("T");
    Step(3);
    EXPECT_EQ(vx::Time::TimeScale(), 20.0f);  // every frame it is held
    vx::Input::InjectKeyUp("T");
    Step(2);
    EXPECT_EQ(vx::Time::TimeScale(), 1.0f);

    // Letters and digits typed into a text field (a solar system's name) are no cheats.
    vx::Input::SetTextInputActive(true);
    GameSave::SaveCoinCount(0);
    Press("Keypad 7");
    vx::Input::SetTextInputActive(false);
    EXPECT_EQ(GameSave::GetCoinCount(), 0.0f);
}

TEST_F(CheatsTest, WithoutTheSwitchNoKeyOrPanelExists) {
    Build(5);
    BuildCheats();  // CheatSettings::Enabled is off
    Step();
    EXPECT_EQ(vx::GameObject::FindObjectOfType<EditorCheats>(true), nullptr);
    EXPECT_EQ(vx::GameObject::FindObjectOfType<RuntimeCheats>(true), nullptr);
    const float coins = GameSave::GetCoinCount();
    for (const char* key : {"Keypad 1", "Keypad 7", "C", "P", "G", "R", "D", "Right", "Left"}) Press(key);
    vx::Input::InjectKeyDown("T");
    Step(3);
    EXPECT_EQ(vx::Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameSave::GetCoinCount(), coins);
    EXPECT_FALSE(EditorCheats::BoostCheatOn);
}

TEST_F(CheatsTest, TheBoostSwitchBoostsARocketWhoseWindowRanOut) {
    Build(5);
    EditorCheats::BoostCheatOn = true;
    LaunchAndWaitForWindow();
    // No taps at all: every window runs out, each one boosts, and the flight ends by landing.
    ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 40));
    EXPECT_NE(gameOvers[0], Cause::Exploded);
    EXPECT_EQ(OperateManager::PodsLeft, 1);
    EXPECT_EQ(OperateManager::LastBoostRank, BoostRankValue::RankValue::Insane);
}

TEST_F(CheatsTest, ThePanelsInsaneButtonKeepsItsOwnFlag) {
    Build(5);
    RuntimeCheats* panel = vx::GameObject::Create("Cheats")->AddComponent<RuntimeCheats>();
    EditorCheats::BoostCheatOn = true;  // as the key C leaves it
    panel->ToggleInsane();
    EXPECT_TRUE(EditorCheats::BoostCheatOn);  // the first toggle leaves it on
    panel->ToggleInsane();
    EXPECT_FALSE(EditorCheats::BoostCheatOn);
    GameSave::SaveCoinCount(0);
    panel->AddCoins();
    EXPECT_EQ(GameSave::GetCoinCount(), 9999999.0f);
}

TEST(CheatRules, SeedsStepThroughTheThemesFromHome) {
    const int home = Constants::FirstSeed;
    struct Row {
        int index, themes, next, previous;
    };
    const Row rows[] = {{home, 50, 1, home}, {1, 50, 2, home}, {2, 50, 3, 1},
                        {49, 50, 50, 48},    {50, 50, 49, 49}};
    for (const Row& r : rows) {
        EXPECT_EQ(EditorCheats::NextSeed(r.index, r.themes), r.next) << r.index;
        EXPECT_EQ(EditorCheats::PreviousSeed(r.index), r.previous) << r.index;
    }
}

TEST_F(CheatsTest, MaxOutDiscoversAndPopulatesEverySolarSystem) {
    Build(5);
    EditorCheats::MaxOutAllSolarSystems();
    for (int i : {0, 1, 25, Constants::SolarSystemCount, Constants::FirstSeed}) {
        const GameSave::SolarSystemData d = GameSave::GetSolarSystemData(i);
        EXPECT_EQ(d.Population, 1000) << i;
        EXPECT_EQ(d.Status, 1) << i;
        EXPECT_EQ(d.FoundingYear, i == Constants::FirstSeed ? Constants::StartYear : Constants::StartYear + i);
    }
    EXPECT_EQ(GameSave::GetDiscoveredSolarSystemCount(), Constants::SolarSystemCount);
}

}  // namespace
}  // namespace flighttest
