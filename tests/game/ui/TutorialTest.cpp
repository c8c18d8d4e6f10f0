// The tutorial on the real solar-system screens: the welcome descent, the guided first launch and
// its freeze, the round-start hints and what hides them, the hints after a landing, and the tap
// marker over a visitor.

#include <string_view>

#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonAstronaut.h"
#include "game/flight/MetaData.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/Voyager.h"
#include "game/ui/TutorialIndicators.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"
#include "tests/game/ui/ScreenSceneFixture.h"

namespace screentest {
namespace {

using State = OperateManager::State;
using Hints = std::vector<std::string>;

// NewPlayer clears exactly these keys. HasVisitedGalaxy and CapsuleTapShown are not among them, so
// a test that depends on either writes it itself.
constexpr std::string_view kFlags[] = {
    SaveKeys::HasWelcomeTutorialBeenShown,     SaveKeys::HasFirstTutorialBeenShown,
    SaveKeys::HasLandedOnce,                   SaveKeys::HasAstronautTutorialBeenShown,
    SaveKeys::HasUpgradeShipTutorialBeenShown, SaveKeys::HasHabitantTutorialBeenShown,
    SaveKeys::HasPopulationTargetTutorialBeenShown};

// Tests write their save flags before Build, because the welcome descent and the round-start hints
// are decided from the save while the scene starts. After that they tap or step the scene and read
// the outcome through View() and Flag().
struct TutorialTest : ScreenScene {
    void SetUp() override {
        ScreenScene::SetUp();
        // This counter is global and would carry over from an earlier test, where four rounds are
        // enough to bring up the astronaut hint.
        MetaData::RoundsWithoutAddedAstronauts = 0;
    }
    // A new player's save: none of the tutorial's steps shown.
    static void NewPlayer() {
        // Writing false explicitly gives the same start whether a key was missing or already true.
        // Call it before setting any flag of this list to true, or that flag is lost again.
        for (std::string_view key : kFlags) Save::SetBool(key, false);
    }
    // A key that was never written reads as false, the same as a step not yet shown.
    static bool Flag(std::string_view key) { return Save::GetBool(key, false); }
    TutorialView& View() { return *UI_Generic::Instance()->Tutorial(); }
    UI_Main& Main() { return *UI_Ingame::Instance()->m_uiMain; }
    GameCugtas& Round() { return *GameCugtas::Instance(); }
    float Left() { return Round().BoostTimeLeft; }
    float CameraY() { return WorldCamera::Instance()->transform().Position().y; }
    // Calls the button's handler directly instead of going through the pointer, then steps until
    // the rocket has left the ignition phase. The assertion ends only this helper on failure; the
    // calling test carries on.
    void Ignite() {
        MainInputButton::OnTap();
        ASSERT_TRUE(StepUntil([] { return OperateManager::_State == State::Flying; }, 5));
    }
    // Lets the welcome descent run out.
    void SitOutWelcome() { StepSeconds(TutorialManager::kWelcomeSeconds + 0.6f); }
};

TEST_F(TutorialTest, ANewSaveSinksOntoTheRocketWithInputOffAndTheShopHidden) {
    NewPlayer();
    // The short settle keeps the scene near the start of the descent, so the camera can still be
    // caught above 300.
    Build({.settle = 0.1f});
    EXPECT_TRUE(View().WelcomeShown());
    EXPECT_FALSE(UserInput::Enabled);
    EXPECT_TRUE(TutorialManager::FirstLaunchTime);
    EXPECT_TRUE(Main().IsHidden());
    EXPECT_TRUE(UI_Generic::Instance()->HUD()->IsHidden());
    EXPECT_GT(CameraY(), 300.0f);
    EXPECT_TRUE(Flag(SaveKeys::HasWelcomeTutorialBeenShown));  // stored as it starts

    // A tap during the descent does nothing.
    Tap("main");
    // Outside the descent the same tap would ignite the rocket, so an unchanged state shows that
    // the input lock holds.
    EXPECT_EQ(OperateManager::_State, State::WaitingForIgnition);
    StepSeconds(3);
    EXPECT_GT(CameraY(), 40.0f);  // still on its way

    // Together with the three seconds above this adds up to the full kWelcomeSeconds, and the
    // settle time puts the clock just past the end of the descent.
    StepSeconds(TutorialManager::kWelcomeSeconds - 3);
    EXPECT_TRUE(UserInput::Enabled);
    // Compared with the rocket's own height rather than a fixed number, so the check holds
    // wherever the rocket stands.
    EXPECT_LT(std::abs(CameraY() - OperateManager::SpaceshipMaster->transform().Position().y),
              2.0f);
    StepSeconds(0.6f);  // the panel's closing clip
    EXPECT_FALSE(View().WelcomeShown());
    EXPECT_TRUE(Main().IsHidden());  // until the first landing
}

// Walks through both guided windows in order. In each one the finger appears first, the freeze
// follows a moment later, and the tap both releases time and fires the boost. The second window
// depends on the first tap having been accepted.
TEST_F(TutorialTest, TheGuidedLaunchFreezesLateInTheFirstTwoWindowsUntilTheTapFiresTheBoost) {
    NewPlayer();
    Build();
    SitOutWelcome();
    Ignite();
    EXPECT_TRUE(Flag(SaveKeys::HasFirstTutorialBeenShown));
    EXPECT_EQ(View().Banner(), "等待，并尽可能晚地点击!");
    // Input stays off until the freeze, so an early tap cannot fire the boost before the lesson
    // gets to it.
    EXPECT_FALSE(UserInput::Enabled);

    ASSERT_TRUE(StepUntil([&] { return View().FingerShown(); }, 3));
    EXPECT_EQ(View().Banner(), "立即点击!");
    // The finger is tied to the time left in the window, not to the time since launch. The small
    // tolerance allows for the step on which the condition is first seen.
    EXPECT_NEAR(Left(), TutorialManager::kFirstTapLeft, 0.02f);
    ASSERT_TRUE(StepUntil([] { return vx::Time::TimeScale() == 0; }, 1));
    // The freeze comes kFreezeDelay after the finger, so the window has shrunk by that much when
    // time stops.
    EXPECT_NEAR(Left(), TutorialManager::kFirstTapLeft - TutorialManager::kFreezeDelay, 0.03f);
    EXPECT_TRUE(TutorialManager::WaitingForTap());
    EXPECT_TRUE(UserInput::Enabled);

    // Frozen: the window stands still, the finger keeps tapping.
    const float frozenAt = Left();
    // The hand has to move while the time scale is zero, so its motion cannot depend on scaled
    // time.
    vx::Transform& hand = *View().m_tutorialFingerObj->transform().Find("Hand");
    const float y0 = hand.LocalPosition().y;
    StepSeconds(0.3f);
    // Exact equality is intended: with time stopped the window must not lose even a fraction of a
    // frame.
    EXPECT_EQ(Left(), frozenAt);
    EXPECT_NE(hand.LocalPosition().y, y0);

    Tap("main");
    // The tap that ends the freeze also spends a pod. Four are left here and three after the
    // second tap, so each tap counts once.
    EXPECT_EQ(OperateManager::PodsLeft, 4);
    EXPECT_EQ(vx::Time::TimeScale(), 1);
    EXPECT_FALSE(View().FingerShown());

    ASSERT_TRUE(StepUntil([&] { return View().Banner() == "好，再来一次!"; }, 2));
    ASSERT_TRUE(StepUntil([&] { return View().FingerShown(); }, 4));
    EXPECT_EQ(View().Banner(), "点击!");
    EXPECT_EQ(OperateManager::_State, State::Flying);  // in the next window, not during the push
    EXPECT_NEAR(Left(), TutorialManager::kSecondTapLeft, 0.02f);
    ASSERT_TRUE(StepUntil([] { return vx::Time::TimeScale() == 0; }, 1));

    Tap("main");
    EXPECT_EQ(OperateManager::PodsLeft, 3);
    EXPECT_EQ(vx::Time::TimeScale(), 1);
    // The banner is removed altogether here, which is different from showing an empty text.
    EXPECT_FALSE(View().Banner().has_value());
    EXPECT_FALSE(View().FingerShown());
    EXPECT_TRUE(UserInput::Enabled);
    EXPECT_FALSE(TutorialManager::WaitingForTap());
}

// The time scale is global and outlives the objects of a scene. If the tutorial went away without
// restoring it, the next scene would start frozen.
TEST_F(TutorialTest, TheFreezeNeverOutlivesItsScene) {
    NewPlayer();
    Build();
    SitOutWelcome();
    Ignite();
    ASSERT_TRUE(StepUntil([] { return TutorialManager::WaitingForTap(); }, 4));
    ASSERT_EQ(vx::Time::TimeScale(), 0);
    vx::World::Current().DestroyAllExceptSurvivors();
    // One frame runs after the teardown before the time scale and the waiting flag are read.
    Step();
    EXPECT_EQ(vx::Time::TimeScale(), 1);
    EXPECT_FALSE(TutorialManager::WaitingForTap());
}

// Each row builds a fresh scene from its own flags, coins and launch count, then compares the
// complete list of hints, so an unexpected extra hint fails as well as a missing one.
TEST_F(TutorialTest, RoundStartHintsFollowTheFlags) {
    struct Case {
        const char* why;
        std::vector<std::string_view> set;
        float coins;
        int roundsWithout;
        Hints shown;
    };
    // Neighbouring rows differ in little, so each isolates one rule. The two pod rows differ only
    // in coins, and the last two only in the launch count: 4 brings the astronaut hint, 3 does
    // not.
    const Case cases[] = {
        {"landed, no astronaut added yet", {SaveKeys::HasLandedOnce}, 0, 0, {"astronaut"}},
        {"astronaut added, a pod affordable",
         {SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown},
         1e6f,
         0,
         {"shipUpgrade"}},
        {"astronaut added, a pod too dear",
         {SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown},
         0,
         0,
         {}},
        {"galaxy visited: no start checks, however rich",
         {SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown,
          SaveKeys::HasVisitedGalaxy},
         1e6f,
         0,
         {}},
        {"galaxy visited, 4 launches without adding astronauts",
         {SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown,
          SaveKeys::HasUpgradeShipTutorialBeenShown, SaveKeys::HasVisitedGalaxy},
         0,
         4,
         {"astronaut"}},
        {"3 launches without are not enough",
         {SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown,
          SaveKeys::HasUpgradeShipTutorialBeenShown, SaveKeys::HasVisitedGalaxy},
         0,
         3,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous row's objects go first, then the save is replaced. The new store is empty,
        // so a flag not listed in the row reads as false.
        vx::World::Current().DestroyAllExceptSurvivors();
        vx::SetPrefs(vx::PrefStore::InMemory());
        for (std::string_view key : c.set) Save::SetBool(key, true);
        // Without this the welcome descent would start, and the row would no longer test the
        // round-start hints alone.
        Save::SetBool(SaveKeys::HasWelcomeTutorialBeenShown, true);
        MetaData::RoundsWithoutAddedAstronauts = c.roundsWithout;
        Build({.coins = c.coins});
        EXPECT_EQ(View().ShownHints(), c.shown);
        EXPECT_FALSE(View().WelcomeShown());
    }
}

// One scene goes through the triggers in turn. Hints are switched back on by hand between the
// steps, so each trigger is tested against hints that are really up.
TEST_F(TutorialTest, HintsVanishOnTheirTriggers) {
    NewPlayer();
    // These two writes must follow NewPlayer, which clears both keys.
    Save::SetBool(SaveKeys::HasWelcomeTutorialBeenShown, true);
    Save::SetBool(SaveKeys::HasLandedOnce, true);
    // A pod is affordable too, yet only the astronaut hint is expected: the ship hint waits until
    // the astronaut step is done.
    Build({.coins = 1e6f});
    ASSERT_EQ(View().ShownHints(), Hints{"astronaut"});
    // The hint sits level with the astronaut button.
    auto* hint = View().m_tutorialAddAstronauts->GetComponent<vx::RectTransform>();
    auto* button = Main().m_astronautButton->GetComponent<vx::RectTransform>();
    EXPECT_NEAR(hint->CanvasCenter().y, button->CanvasCenter().y, 1.0f);

    Tap("astronaut");
    StepSeconds(0.2f);
    EXPECT_EQ(View().ShownHints(), Hints{});
    EXPECT_TRUE(Flag(SaveKeys::HasAstronautTutorialBeenShown));

    // Shown again on a later start (a pod is affordable): a pod bought hides it for good.
    View().SetShipUpgradeTutorial(true);
    Tap("pod");
    EXPECT_EQ(View().ShownHints(), Hints{});
    EXPECT_TRUE(Flag(SaveKeys::HasUpgradeShipTutorialBeenShown));
    // Input is off while the pod is built, so the taps further down have to wait for it.
    ASSERT_TRUE(StepUntil([] { return UserInput::Enabled; }, 5));  // the pod is built

    // A popup request hides the astronaut and ship hints; the settings also the other two.
    View().SetAstronautTutorial(true);
    View().SetShipUpgradeTutorial(true);
    View().SetHabitantsTutorial(true);
    View().SetPopulationTargetTutorial(true);
    StepSeconds(0.2f);
    Tap("settings");
    StepSeconds(0.5f);
    EXPECT_EQ(View().ShownHints(), Hints{});
    Generic().CloseTopPopup();
    StepSeconds(0.5f);
    // The next step taps the flight's button, so the popup must be closed before it begins.
    ASSERT_EQ(TopPopup(), nullptr);

    // A tap on the flight's button hides all but the inhabitants hint.
    View().SetAstronautTutorial(true);
    View().SetShipUpgradeTutorial(true);
    View().SetHabitantsTutorial(true);
    View().SetPopulationTargetTutorial(true);
    StepSeconds(0.2f);
    Tap("main");
    StepSeconds(0.2f);
    EXPECT_EQ(View().ShownHints(), Hints{"habitants"});
}

// The third row shows the two hints come on separate landings: the population target appears only
// once the inhabitants hint has been shown before.
TEST_F(TutorialTest, LandingsShowTheInhabitantsHintThenThePopulationTargetOnce) {
    struct Case {
        const char* why;
        bool newSave;  // never landed: no astronauts come aboard at the round start
        bool habitantShown;
        int aboard;
        Hints shown;
    };
    const Case cases[] = {
        {"a new save landing with nobody aboard", true, false, 0, {}},
        {"the first landing with astronauts aboard", false, false, 3, {"habitants"}},
        {"a later landing, the galaxy ship not yet available", false, true, 3, {"populationTarget"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        vx::World::Current().DestroyAllExceptSurvivors();
        vx::SetPrefs(vx::PrefStore::InMemory());
        testsupport::MarkTutorialDone();
        // The row's own flags are written after MarkTutorialDone, so they win over whatever it
        // stored.
        Save::SetBool(SaveKeys::HasLandedOnce, !c.newSave);
        Save::SetBool(SaveKeys::HasHabitantTutorialBeenShown, c.habitantShown);
        Save::SetBool(SaveKeys::HasPopulationTargetTutorialBeenShown, false);
        AstronautManager::AstronautsInShip = 0;
        Build({.aboard = c.aboard});
        Ignite();
        // The landing is triggered directly on the next planet, so the test does not depend on
        // flying a successful route.
        OperateManager::Instance()->OnLand(&PlanetManager::Instance()->NextPlanet()->gameObject());
        // The checks bracket the delay: nothing at 0.9 s after touchdown, the hint at 1.1 s.
        StepSeconds(0.9f);
        EXPECT_EQ(View().ShownHints(), Hints{});  // a second after the touchdown
        StepSeconds(0.2f);
        EXPECT_EQ(View().ShownHints(), c.shown);
        // Worked through the rows: nobody aboard leaves the flag false, three aboard set it, and
        // the last row began with it set.
        EXPECT_EQ(Flag(SaveKeys::HasHabitantTutorialBeenShown), c.habitantShown || c.aboard > 0);
        EXPECT_EQ(Flag(SaveKeys::HasPopulationTargetTutorialBeenShown), c.habitantShown);
    }
}

TEST_F(TutorialTest, BeforeTheShipCanFlyTheGalaxyButtonPointsAtThePopulationTarget) {
    Build();
    Tap("galaxy");
    StepSeconds(1);
    EXPECT_EQ(View().ShownHints(), Hints{"populationTarget"});
    // The first tap must not begin leaving, since the second tap uses the same scene.
    EXPECT_FALSE(UI_Ingame::Instance()->IsLeaving());
    // Once the galaxy has been visited the button opens it whatever the rank.
    Save::SetBool(SaveKeys::HasVisitedGalaxy, true);
    Tap("galaxy");
    EXPECT_TRUE(UI_Ingame::Instance()->IsLeaving());
}

TEST_F(TutorialTest, TheTapMarkerFollowsItsVisitorAndHidesDuringAFlight) {
    Build();
    TutorialIndicators* indicators = TutorialIndicators::Instance();
    ASSERT_NE(indicators, nullptr);
    EXPECT_FALSE(indicators->TapShown());
    auto* voyager = vx::GameObject::FindObjectOfType<Voyager>(true);
    ASSERT_NE(voyager, nullptr);
    voyager->transform().SetPosition({3, 20, 0});
    indicators->SetTap(&voyager->transform());
    Step();
    ASSERT_TRUE(indicators->TapShown());
    auto* marker = indicators->m_tapIndicator->GetComponent<vx::RectTransform>();
    // The expected point comes from the same world-to-canvas conversion, so the check does not
    // depend on the screen size or the camera.
    const glm::vec2 expected =
        UI_Ingame::Instance()->GetCanvasPositionFromWorld(voyager->transform().Position());
    EXPECT_NEAR(marker->CanvasCenter().x, expected.x, 1.0f);
    EXPECT_NEAR(marker->CanvasCenter().y, expected.y, 1.0f);

    Ignite();
    EXPECT_FALSE(indicators->TapShown());
    OperateManager::Instance()->Explode();
    Step();
    // The marker returns without another SetTap, so the flight only hid it and the target was
    // kept.
    EXPECT_TRUE(indicators->TapShown());
    indicators->HideTap();
    EXPECT_FALSE(indicators->TapShown());
}

TEST_F(TutorialTest, AVisitorsFirstVisitPutsTheMarkerOnItAndItsTapTakesItAway) {
    Build();
    TutorialIndicators* indicators = TutorialIndicators::Instance();
    auto* satellite = vx::GameObject::FindObjectOfType<CapsuleSatellite>(true);
    PlanetObject* planet = PlanetManager::Instance()->NextPlanet();
    // The pointers are used without further checks below, so a missing object has to end the test
    // here.
    ASSERT_TRUE(indicators && satellite && planet);
    // The indicators follow the visitors even while their object is off.
    indicators->gameObject().SetActive(false);
    Save::SetBool(SaveKeys::CapsuleTapShown, false);
    satellite->Initialize(&planet->transform());
    // The target is checked instead of TapShown, because the indicators' object is switched off at
    // this point.
    EXPECT_EQ(indicators->TapTarget(), &satellite->transform());
    indicators->gameObject().SetActive(true);
    satellite->OnTapped();
    EXPECT_EQ(indicators->TapTarget(), nullptr);

    // Once per save: the next visit shows no marker.
    satellite->Initialize(&planet->transform());
    EXPECT_EQ(indicators->TapTarget(), nullptr);
}

}  // namespace
}  // namespace screentest
