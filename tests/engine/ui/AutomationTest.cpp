/*
 * Drives a button the way an automation script would: finds it by object name, taps it by name and
 * by canvas position, and reads back the labels on show. It then checks that a disabled or fully
 * faded control can no longer be found.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

using AutomationTest = UiTest;

TEST_F(AutomationTest, TapsNamedControlsThroughInjectedInput) {
    Canvas* canvas = Canvas::Create("Canvas");
    Image* img = MakeImage(&canvas->transform(), "ButtonBuy", {-300, 500}, {200, 100});
    Button* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&](const PointerEvent&) { ++clicks; });
    RectTransform* labelRt = RectTransform::Create("Price", &img->transform());
    labelRt->Stretch();
    labelRt->gameObject().AddComponent<Text>()->SetText("60");

    const auto at = UiAutomation::FindControl("ButtonBuy");
    ASSERT_TRUE(at);
    // The canvas position is halved and added to the screen centre (270, 480): -300 * 0.5 = -150
    // and 500 * 0.5 = 250, giving (120, 730).
    EXPECT_EQ(*at, glm::vec2(270 - 150, 480 + 250));
    ASSERT_TRUE(UiAutomation::TapControl("ButtonBuy"));
    Frame(2);
    EXPECT_EQ(clicks, 1);
    UiAutomation::TapCanvas({-300, 500});
    Frame(2);
    EXPECT_EQ(clicks, 2);

    const auto labels = UiAutomation::VisibleLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].object, "Price");
    EXPECT_EQ(labels[0].text, "60");
    // Where the two digits show: centred in the button's box (-400..-200, 450..550), narrower.
    const glm::vec4 r = labels[0].rect;
    // The rect holds its minimum corner in x, y and its size in z, w, so x + z / 2 is the centre.
    EXPECT_NEAR(r.x + r.z / 2, -300, 1.0f);
    EXPECT_NEAR(r.y + r.w / 2, 500, 12.0f);
    EXPECT_GT(r.z, 10.0f);
    EXPECT_LT(r.z, 200.0f);
    EXPECT_GT(r.w, 10.0f);
    EXPECT_LE(r.w, 100.0f);

    button->interactable = false;
    EXPECT_FALSE(UiAutomation::FindControl("ButtonBuy"));
    button->interactable = true;
    // The button is interactable again, so only the group's zero alpha can hide it and its child
    // label.
    img->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_FALSE(UiAutomation::FindControl("ButtonBuy"));
    EXPECT_TRUE(UiAutomation::VisibleLabels().empty());
    EXPECT_FALSE(UiAutomation::TapControl("NoSuchControl"));
}

}  // namespace
}  // namespace vx::uitest
