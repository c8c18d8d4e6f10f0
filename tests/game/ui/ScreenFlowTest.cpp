// The screens through a round: what is on screen in each phase, the back key in and out of a
// flight, the landing bonus, the game over, and the snapshot keys testers read.

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/ui/Canvas.h"
#include "game/flight/PusherMeter.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/ui/PausePage.h"
#include "game/ui/Popup_QuitDialog.h"
#include "game/ui/ScreenSnapshot.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_LandingBonus.h"
#include "game/ui/UI_Main.h"
#include "tests/game/ui/ScreenSceneFixture.h"

namespace screentest {
namespace {

using State = OperateManager::State;
using Cause = SpaceshipMaster::FlightEndCause;

struct ScreenFlowTest : ScreenScene {
    UI_Ingame& Ingame() { return *UI_Ingame::Instance(); }
    UI_HUD& Hud() { return *UI_Generic::Instance()->HUD(); }
    bool OnScreen(const char* name) { return vx::UiAutomation::FindControl(name).has_value(); }
    nlohmann::json Game() {
        RegisterScreenSnapshot();
        return vx::Snapshot::TakeGame();
    }
    // Ignites and waits for the first boost window.
    void Launch() {
        MainInputButton::OnTap();
        ASSERT_TRUE(OperateManager::FlightOnGoing());
        ASSERT_TRUE(StepUntil([] { return OperateManager::_State == State::Flying; }, 5));
    }
};

TEST_F(ScreenFlowTest, TheBackKeyOffersToQuitOnThePadAndPausesAFlight) {
    Build();
    BackKey();
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->m_type, Popup::Type::QuitDialog);
    StepSeconds(0.4f);
    static_cast<Popup_QuitDialog*>(TopPopup())->Cancel();  // the dialog's own "stay"
    StepSeconds(0.4f);
    EXPECT_EQ(TopPopup(), nullptr);

    Launch();
    BackKey();
    EXPECT_FLOAT_EQ(vx::Time::TimeScale(), 0);
    EXPECT_TRUE(OnScreen("continue"));
    const State frozen = OperateManager::_State;
    StepSeconds(1.0f);
    EXPECT_EQ(OperateManager::_State, frozen);
    BackKey();  // on the pause page the key continues
    EXPECT_FLOAT_EQ(vx::Time::TimeScale(), 1);
    EXPECT_FALSE(OnScreen("continue"));

    // The pause control does the same as the key.
    Tap("pause");
    EXPECT_FLOAT_EQ(vx::Time::TimeScale(), 0);
    Tap("continue");
    EXPECT_FLOAT_EQ(vx::Time::TimeScale(), 1);
}

TEST_F(ScreenFlowTest, EachPhaseShowsItsScreens) {
    Build();
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_FALSE(Ingame().m_uiMain->IsHidden());
    EXPECT_TRUE(OnScreen("astronaut"));
    EXPECT_FALSE(OnScreen("pause"));
    nlohmann::json g = Game();
    EXPECT_EQ(g["texts"]["rankName"], "太空新秀");
    EXPECT_EQ(g["texts"]["population"], "0/30");
    EXPECT_TRUE(g["texts"]["totalScore"].is_null());  // no flight score before a flight
    EXPECT_EQ(g["texts"]["bestScore"], "0");

    Launch();
    StepSeconds(0.5f);
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_TRUE(Ingame().m_uiMain->IsHidden());
    EXPECT_TRUE(OnScreen("pause"));
    g = Game();
    EXPECT_TRUE(g["texts"]["coins"].is_null());  // the top bar has slid away
    EXPECT_TRUE(g["texts"]["astronautCost"].is_null());
    EXPECT_TRUE(g["texts"]["totalScore"].is_string());
    EXPECT_TRUE(g["texts"]["bestScore"].is_null());

    // A player who has never landed keeps the bar hidden after the flight.
    Save::SetBool(SaveKeys::HasLandedOnce, false);
    OperateManager::Instance()->Explode();
    ASSERT_TRUE(StepUntil([&] { return Ingame().m_uiGameOver->IsShown(); }, 3));
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_FALSE(OnScreen("pause"));
    StepSeconds(0.6f);
    EXPECT_TRUE(OnScreen("restart"));
}

TEST_F(ScreenFlowTest, AfterTheFirstLandingTheBarReturnsAtGameOver) {
    Save::SetBool(SaveKeys::HasLandedOnce, true);
    Build();
    Launch();
    StepSeconds(0.5f);
    ASSERT_TRUE(Hud().IsHidden());
    OperateManager::Instance()->Explode();
    ASSERT_TRUE(StepUntil([&] { return Ingame().m_uiGameOver->IsShown(); }, 3));
    EXPECT_FALSE(Hud().IsHidden());
}

TEST_F(ScreenFlowTest, TheLandingBonusGrowsWithThePlanetAndIsPaidOnce) {
    struct Case {
        int planet;
        float bonus;
        const char* text;
    };
    Build();
    float paid = 0;
    for (const Case c : {Case{0, 90, "+90"}, Case{4, 450, "+450"}}) {
        const float before = ResourceManager::m_floatCointCount;
        const float earned = GameCugtas::TotalLaunchEarnings;
        Ingame().LandingBonus()->Initialize(c.planet);
        Step();
        EXPECT_FLOAT_EQ(ResourceManager::m_floatCointCount - before, c.bonus);
        EXPECT_FLOAT_EQ(GameCugtas::TotalLaunchEarnings - earned, c.bonus);
        EXPECT_EQ(Game()["texts"]["landingBonus"], c.text);
        paid += c.bonus;
    }
    EXPECT_FLOAT_EQ(GameSave::GetCoinCount(), paid);
}

TEST_F(ScreenFlowTest, AnExplosionShowsTheGameOverWhateverTheAstronautCount) {
    // The lost-astronauts offer (20 aboard, galaxy visited) needs its popup; a scene without one
    // still ends the round on the game-over screen.
    Save::SetBool(SaveKeys::HasVisitedGalaxy, true);
    Build({.aboard = 20});
    vx::GameObject::Destroy(&Ingame().PopupLostAstronauts()->gameObject());
    Launch();
    OperateManager::Instance()->Explode();
    ASSERT_TRUE(StepUntil([&] { return Ingame().m_uiGameOver->IsShown(); }, 3));
    EXPECT_EQ(Ingame().EndCause(), Cause::Exploded);
}

TEST_F(ScreenFlowTest, TheSnapshotReportsIncomeRankPricesAndPopups) {
    Build({.coins = 1234, .aboard = 5});
    IncomeManager::DoubleIncomeSecondsLeft = 100;
    BackKey();
    const nlohmann::json g = Game();
    EXPECT_EQ(g["rank"]["index"], 1);
    EXPECT_EQ(g["populationTarget"], 30);
    EXPECT_EQ(g["astronautCost"], 5);
    EXPECT_EQ(g["podCost"], 60);
    EXPECT_EQ(g["texts"]["coins"], "1.23K");
    EXPECT_EQ(g["texts"]["astronautCost"], "5");
    EXPECT_EQ(g["texts"]["astronautsAboard"], "在船上: 5");
    EXPECT_EQ(g["texts"]["podCost"], "60");
    EXPECT_TRUE(g["texts"]["incomePerHour"].is_null());  // no colonists, no income
    EXPECT_EQ(g["openPopups"], nlohmann::json::array({"QuitDialog"}));
    EXPECT_GT(g["doubleIncomeSecondsLeft"].get<float>(), 99);
    EXPECT_EQ(g["timeScale"], 1);
}

}  // namespace
}  // namespace screentest
