// The screens around a round: the exits after a flight, the shared top bar, the round counter.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiAutomation.h"
#include "game/flight/MetaData.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/loading/SceneController.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_Ingame.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

// Fixture for tests that leave a round. A test calls LoadScene first and then drives the flight
// with the inherited helpers; ExplodeNow is the short way from there to a lost round.
struct RestartTest : FlightScene {
    // The scene is loaded by name so the restart can reload it.
    void LoadScene() {
        // Reset is called on the class, not on this fixture's input object, so static input state
        // from an earlier test is cleared before the subsystems join the engine.
        vx::Input::Reset();
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
        engine.AddSubsystem(&physics);
        // The builder runs again on a reload, which is how a restart gets new managers, a new
        // rocket and new planets. The controllers must come before the interface, which takes the
        // objects they return.
        engine.Scenes().Register(SceneController::SolarSystemScene, [] {
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            FlightSceneObjects objects = BuildFlightControllers();
            BuildRocket(LaunchPadPosition());
            BuildPlanetsAndCamera();
            BuildFlightInterface(objects);
        });
        engine.Scenes().LoadSceneNow(SceneController::SolarSystemScene);
        Step(2);
    }
    void ExplodeNow() {
        LaunchAndWaitForWindow();
        // A negative time left makes the next frame treat the boost as overrun, so the rocket
        // blows up without the window being waited out.
        Round().BoostTimeLeft = -1;
        Step();
        ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 3));
    }
};

TEST_F(RestartTest, AfterAnExplosionTheGameOverScreenRestartsTheRoundHalfASecondLater) {
    Save::SetBool(SaveKeys::HasLandedOnce, false);  // a player who has never landed
    LoadScene();
    ExplodeNow();
    UI_GameOver* over = UI_Ingame::Instance()->m_uiGameOver.Get();
    EXPECT_TRUE(over->IsShown());
    // Kept for its address alone: the reload replaces this object, so it may be compared later but
    // not dereferenced.
    OperateManager* before = OperateManager::Instance();
    Step(10);  // let the panel come in
    ASSERT_TRUE(vx::UiAutomation::TapControl("restart"));
    Step(2);
    StepSeconds(0.3f);
    EXPECT_EQ(OperateManager::Instance(), before);  // still fading out
    // The two waits bracket the half second: at about 0.3 the old manager must still be there, at
    // about 0.7 a different one must have taken its place.
    StepSeconds(0.4f);
    ASSERT_NE(OperateManager::Instance(), nullptr);
    EXPECT_NE(OperateManager::Instance(), before);
    EXPECT_EQ(StateNow(), State::WaitingForIgnition);
    EXPECT_FALSE(Save::GetBool(SaveKeys::HasLandedOnce, false));  // only a landing sets it
}

TEST_F(RestartTest, RestartAfterALandingMarksThePlayerAsHavingLanded) {
    LoadScene();
    LaunchAndWaitForWindow();
    // A touchdown on the first planet, as the planet reports it.
    Operate().OnLand(&PlanetManager::Instance()->NextPlanet()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 3));
    EXPECT_EQ(gameOvers, std::vector<Cause>{Cause::Landed});
    // No frame is stepped between this call and the check, so the flag has to be stored by the
    // time Restart returns, not when the new scene loads.
    UI_Ingame::Instance()->Restart();
    EXPECT_TRUE(Save::GetBool(SaveKeys::HasLandedOnce, false));
}

TEST(HudRules, HideAndShowActOnlyOnAChange) {
    vx::Engine engine;
    UI_HUD* hud;
    vx::GameObject* bar;
    {
        // The scope closes before the first frame, so the HUD has its animator and both clip names
        // by the time the engine runs it.
        vx::BuildScope build;
        vx::GameObject* root = vx::GameObject::Create("HUD");
        bar = vx::GameObject::Create("Bar", &root->transform());
        auto* animator = root->AddComponent<vx::AnimationPlayer>();
        auto out = vx::AnimationClip::Create("Out");
        // Out carries Bar from 0 to 300 and In carries it back, so the height tells which pose
        // holds and IsPlaying tells whether a clip was started.
        out->SetCurve("Bar", vx::TrackProperty::PositionY,
                      vx::AnimationCurve::Linear(0, 0, 0.5f, 300));
        auto in = vx::AnimationClip::Create("In");
        in->SetCurve("Bar", vx::TrackProperty::PositionY,
                     vx::AnimationCurve::Linear(0, 300, 0.5f, 0));
        animator->AddClip(out);
        animator->AddClip(in);
        hud = root->AddComponent<UI_HUD>();
        hud->m_animator = animator;
        hud->m_appearClip = "In";
        hud->m_disappearClip = "Out";
    }
    engine.RunFrames(1);
    hud->Show();  // already visible: nothing plays
    EXPECT_FALSE(hud->m_animator->IsPlaying());
    hud->Hide(true);  // straight to the hidden pose
    EXPECT_FALSE(hud->m_animator->IsPlaying());
    EXPECT_FLOAT_EQ(bar->transform().LocalPosition().y, 300);
    hud->Hide(false);  // already hidden
    EXPECT_FALSE(hud->m_animator->IsPlaying());
    hud->Show();
    EXPECT_TRUE(hud->m_animator->IsPlaying("In"));
}

TEST(MetaDataRules, RoundsRunInACycleOfSeven) {
    // The counter is static and may hold a value from another test. From 0, eight starts cover a
    // whole cycle and the wrap from 7 to 1; 0 does not come back.
    MetaData::GameRound = 0;
    std::vector<int> rounds;
    for (int i = 0; i < 8; ++i) {
        MetaData::OnGameRoundStart();
        rounds.push_back(MetaData::GameRound);
    }
    EXPECT_EQ(rounds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
}

}  // namespace
}  // namespace flighttest
