// The player's input: the full-screen tap button and the scene-wide pointer tracker.

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "game/flight/UserInput.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

using InputTest = FlightScene;

TEST_F(InputTest, APressOnTheFullScreenButtonIgnitesTheRocket) {
    Build(5);
    ASSERT_TRUE(vx::UiAutomation::TapControl("main"));
    Step(2);
    EXPECT_EQ(StateNow(), State::Igniting);
    EXPECT_FALSE(vx::Canvas::FindByName("TapToStart"));  // hidden by the tap
}

TEST_F(InputTest, BlockedInputNeitherLaunchesNorHidesTheTapToStartLabel) {
    Build(5);
    MainInputButton* button = UI_Ingame::Instance()->MainInputButton();
    UserInput::SetEnabled(false);
    button->Tap();
    Step();
    EXPECT_EQ(StateNow(), State::WaitingForIgnition);
    EXPECT_TRUE(button->m_textTapToStart->ActiveSelf());
    UserInput::SetEnabled(true);
    button->Tap();
    EXPECT_EQ(StateNow(), State::Igniting);
}

TEST_F(InputTest, ATapWhileTheCapsuleSelectionIsOpenOnlyClosesIt) {
    Build(5);
    MainInputButton* button = UI_Ingame::Instance()->MainInputButton();
    UI_Main* main = UI_Ingame::Instance()->m_uiMain.Get();
    main->ShowCapsuleSelection();
    button->Tap();
    EXPECT_FALSE(main->m_capsuleSelectionEnabled);
    EXPECT_EQ(StateNow(), State::WaitingForIgnition);
    button->Tap();
    EXPECT_EQ(StateNow(), State::Igniting);
}

TEST(UserInputRules, DragThresholdGrowsOnlyOnDenseScreens) {
    const std::pair<float, float> rows[] = {{72, 15}, {96, 15}, {191, 15}, {192, 30}, {400, 60}};
    for (auto [dpi, threshold] : rows)
        EXPECT_FLOAT_EQ(UserInput::ScaledDragThreshold(15, dpi), threshold) << dpi;
}

struct PointerTracking : ::testing::Test {
    void SetUp() override {
        vx::Input::Reset();
        engine.AddSubsystem(&input);
        {
            vx::BuildScope build;
            vx::GameObject::Create("UserInput")->AddComponent<UserInput>();
        }
        engine.RunFrames(1);
    }
    // Press at x = 100, move by `travel` pixels, release; the events seen, in order.
    std::string Gesture(float travel) {
        std::string seen;
        vx::Subscription a(UserInput::OnDown, [&] { seen += "down "; });
        vx::Subscription b(UserInput::OnClick, [&](glm::vec2) { seen += "click "; });
        vx::Subscription c(UserInput::OnUp, [&] { seen += "up"; });
        vx::Subscription d(UserInput::OnScreenDrag, [&](glm::vec2) {
            if (seen.find("drag") == std::string::npos) seen += "drag ";
        });
        vx::Input::InjectPointerDown({100, 300});
        engine.RunFrames(1);
        vx::Input::InjectPointerMove({100 + travel, 300});
        engine.RunFrames(1);
        vx::Input::InjectPointerUp({100 + travel, 300});
        engine.RunFrames(2);
        return seen;
    }
    vx::Engine engine;
    vx::InputSystem input;
};

TEST_F(PointerTracking, APressThatTravelsTheThresholdIsADragNotAClick) {
    EXPECT_EQ(Gesture(14), "down click up");
    EXPECT_EQ(Gesture(15), "down drag up");
}

// The interface is hit-tested only while the pointer does something; a press over it must still
// never reach the world, and a press that reaches it is dropped without a click.
TEST_F(PointerTracking, APressOverTheInterfaceIsNotTheWorlds) {
    vx::Screen::Set(540, 960, 96.0f);
    vx::Canvas* hud = vx::Canvas::Create("Hud", 0);
    vx::RectTransform* cover = vx::RectTransform::Create("Cover", &hud->transform());
    cover->gameObject().AddComponent<vx::Image>();
    // Canvas units are two screen pixels here; presses start at x = 100 px.
    cover->SetFixed({0, 0.5f}, {680, 1920}, {740, 0});  // screen x 200…540
    engine.RunFrames(3);
    EXPECT_EQ(Gesture(0), "down click up");
    EXPECT_EQ(Gesture(150), "down ");  // dropped where it reaches the interface
    cover->SetFixed({0, 0.5f}, {400, 1920}, {200, 0});  // screen x 0…200
    engine.RunFrames(3);  // idle frames over it
    EXPECT_EQ(Gesture(0), "");
    EXPECT_EQ(Gesture(50), "");
}

}  // namespace
}  // namespace flighttest
