// The interface widgets: the game's button, its dimming, the colour effects and the fade.

#include <gtest/gtest.h>

#include <optional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/BetterButton.h"
#include "game/widgets/ButtonAnimation.h"
#include "game/ui/ColorFadeEffect.h"
#include "game/ui/FadeEffect.h"

namespace {

// Yellow is the end colour of a ColorFadeEffect whose colours are left alone, which is why tests
// that never set a colour compare against it.
const glm::vec4 kWhite(1), kGrey(0.5f, 0.5f, 0.5f, 1), kRed(1, 0, 0, 1), kYellow(1, 1, 0, 1);

// Each test configures its objects inside a build, so creation steps see the settings.
struct WidgetTest : ::testing::Test {
    // The framework constructs the fixture anew for every test, so each one gets its own engine
    // and no objects carry over.
    vx::Engine engine;
};

TEST_F(WidgetTest, ADimmedButtonIgnoresThePointerAndTintsItsGroups) {
    // Holding the scope in an optional lets reset() end the build in the middle of the test while
    // the pointers declared below stay in reach.
    std::optional<vx::BuildScope> build(std::in_place);
    vx::GameObject* go = vx::GameObject::Create("button");
    auto* button = go->AddComponent<BetterButton>();
    auto* label = go->AddComponent<vx::Text>();
    auto* face = vx::GameObject::Create("face", &go->transform())->AddComponent<vx::Image>();
    UI_Disableable plain;  // default colours: white both ways
    plain.Texts = {label};
    UI_Disableable tinted;
    tinted.Images = {face};
    tinted.DisabledColor = kGrey;
    // The two groups differ in their disabled colour, so one dimming shows whether each target is
    // painted with its own group's settings.
    button->m_disableables = {plain, tinted};
    int clicks = 0, listed = 0, downs = 0;
    button->OnClick.Add([&] { ++clicks; });
    button->m_eventsOnClick.push_back([&](const vx::PointerEvent&) { ++listed; });
    button->m_eventsOnDown.push_back([&](const vx::PointerEvent&) { ++downs; });
    build.reset();  // the creation steps run now, with the settings in place
    engine.RunFrames(1);

    // The handlers are called directly, with no hit test in between, so it is the button itself
    // that must refuse the events when dimmed.
    const vx::PointerEvent e;
    button->OnPointerDown(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(downs, 1);

    button->SetInteractable(false);
    button->OnPointerDown(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(downs, 1);
    // The label stays white because its group uses white for both states, while the face turns
    // grey.
    EXPECT_EQ(label->color, kWhite);
    EXPECT_EQ(face->color, kGrey);
    button->SetInteractable(true);
    EXPECT_EQ(face->color, kWhite);
}

TEST_F(WidgetTest, ThePressClipPlaysOnlyOnAnInteractableButton) {
    std::optional<vx::BuildScope> build(std::in_place);
    vx::GameObject* go = vx::GameObject::Create("button");
    auto* button = go->AddComponent<BetterButton>();
    auto* animator = go->AddComponent<vx::AnimationPlayer>();
    auto* press = go->AddComponent<ButtonAnimation>();
    auto down = vx::AnimationClip::Create("Down");
    // The clip squeezes the width from 1 to 0.9 in 0.1 s. Only whether it starts matters here, so
    // no second clip is given.
    down->SetCurve("", vx::TrackProperty::ScaleX, vx::AnimationCurve::Linear(0, 1, 0.1f, 0.9f));
    press->SetClips(animator, down, nullptr);
    build.reset();  // the creation steps run now, with the settings in place
    engine.RunFrames(1);
    // The refused press has to come first: a clip already started by an accepted press would still
    // count as playing.
    button->SetInteractable(false);
    press->OnPointerDown({});
    EXPECT_FALSE(animator->IsPlaying());
    button->SetInteractable(true);
    press->OnPointerDown({});
    EXPECT_TRUE(animator->IsPlaying("Down"));
}

TEST_F(WidgetTest, AOneShotColourFadeEndsOnItsEndColourAndStopsPainting) {
    std::optional<vx::BuildScope> build(std::in_place);
    vx::GameObject* go = vx::GameObject::Create("glow");
    auto* image = go->AddComponent<vx::Image>();
    auto* fade = go->AddComponent<ColorFadeEffect>();
    fade->m_images = {image};
    fade->m_fadeTime = 0.5f;
    build.reset();  // the creation steps run now, with the settings in place
    engine.RunFrames(1);
    fade->StartSequence();
    // Ten frames are meant to fall inside the half-second fade, late enough for the colour to have
    // left red.
    engine.RunFrames(10);
    EXPECT_TRUE(fade->IsActive());
    EXPECT_NE(image->color, kRed);
    engine.RunSeconds(1);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(image->color, kYellow);
    // White is painted over the finished fade by hand. If the effect were still writing its end
    // colour, the next frames would turn the image yellow again.
    image->color = kWhite;
    engine.RunFrames(5);
    EXPECT_EQ(image->color, kWhite);
}

TEST_F(WidgetTest, APingPongFadeKeepsGoingBackAndForth) {
    std::optional<vx::BuildScope> build(std::in_place);
    vx::GameObject* go = vx::GameObject::Create("glow");
    auto* image = go->AddComponent<vx::Image>();
    auto* fade = go->AddComponent<ColorFadeEffect>();
    fade->m_images = {image};
    fade->m_pingPong = true;
    // The fade starts by itself when enabled, so there is no StartSequence call in this test.
    fade->m_startOnEnable = true;
    build.reset();            // the creation steps run now, with the settings in place
    engine.RunSeconds(1.5f);  // on the way back
    EXPECT_TRUE(fade->IsActive());
    // Green rises from 0 to 1 on the way out and falls on the way back. With one-second legs, 1.5
    // s is halfway back, so it should be near 0.5.
    EXPECT_GT(image->color.g, 0.3f);
    EXPECT_LT(image->color.g, 0.7f);
    engine.RunSeconds(2.0f);
    EXPECT_TRUE(fade->IsActive());
}

TEST_F(WidgetTest, ASecondFadeReplacesTheFirstFromItsOwnStartColour) {
    std::optional<vx::BuildScope> build(std::in_place);
    vx::GameObject* go = vx::GameObject::Create("fade");
    auto* image = vx::GameObject::Create("image", &go->transform())->AddComponent<vx::Image>();
    auto* fade = go->AddComponent<FadeEffect>();
    fade->m_fadeImage = image;
    build.reset();  // the creation steps run now, with the settings in place
    engine.RunFrames(1);
    // The image's object is off until a fade asks for it, so an idle effect covers nothing.
    EXPECT_FALSE(image->gameObject().ActiveSelf());
    fade->Fade(glm::vec4(0, 0, 0, 1), glm::vec4(0), 1.0f, false);
    engine.RunSeconds(0.5f);
    // This starts halfway through the first fade. The image must be red at once, before another
    // frame runs, and not a blend with the black one.
    fade->Fade(kRed, glm::vec4(1, 0, 0, 0), 1.0f, true);
    EXPECT_EQ(image->color, kRed);
    // Long enough for both fades to have ended, so a first fade still running would show in the
    // checks below.
    engine.RunSeconds(1.2f);
    EXPECT_TRUE(image->gameObject().ActiveSelf());  // left shown as asked
    EXPECT_NEAR(image->color.a, 0, 0.02f);
    // Red stays at 1 because only the alpha differs between the second fade's two colours; the
    // first fade had red at 0.
    EXPECT_FLOAT_EQ(image->color.r, 1);
}

}  // namespace
