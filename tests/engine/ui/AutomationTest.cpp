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

    button->interactable = false;
    EXPECT_FALSE(UiAutomation::FindControl("ButtonBuy"));
    button->interactable = true;
    img->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_FALSE(UiAutomation::FindControl("ButtonBuy"));
    EXPECT_TRUE(UiAutomation::VisibleLabels().empty());
    EXPECT_FALSE(UiAutomation::TapControl("NoSuchControl"));
}

}  // namespace
}  // namespace vx::uitest
