/*
 * Drags a list inside a scroll view and checks how far it moves, where it stops and how it glides
 * on after release. The fixture builds a 400 unit view over a 1400 unit list, and Offset measures
 * the list's position from the layout rather than from the view's own figures. Drag leaves the
 * pointer down, so tests finish it with Up and then run frames when they want to see the glide.
 */
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

// A 400-unit viewport over a list of a given height, anchored to the viewport's top.
class ScrollViewTest : public UiTest {
  protected:
    ScrollViewTest() {
        canvas = Canvas::Create("Canvas");
        Image* bg = MakeImage(&canvas->transform(), "View", {0, 0}, {400, 400});
        view = bg->gameObject().AddComponent<ScrollView>();
        content = RectTransform::Create("Content", &bg->transform());
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1400};
        view->content = content;
    }
    // How far the list's top is above the view's top: 0 at the start, 1400 - 400 = 1000 at the
    // end.
    float Offset() const {
        return content->CanvasRect().max.y -
               view->GetComponent<RectTransform>()->CanvasRect().max.y;
    }
    void Drag(float dy, int steps) {
        Down({0, 0});
        // Moves in equal steps from the origin: Drag(150, 5) visits 30, 60, 90, 120 and 150.
        for (int i = 1; i <= steps; ++i) MoveTo({0, dy * float(i) / float(steps)});
    }
    Canvas* canvas;
    ScrollView* view;
    RectTransform* content;
};

TEST_F(ScrollViewTest, DragScrollsAndClampsAtBothEnds) {
    Drag(150, 5);
    EXPECT_NEAR(Offset(), 150, 0.5f);
    Up({0, 150});
    // Without the glide, the position after a release depends on the drag alone.
    view->inertia = false;
    Drag(5000, 10);  // far past the end
    Up({0, 5000});
    EXPECT_NEAR(Offset(), 1000, 0.5f);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f);
    Drag(-5000, 10);
    Up({0, -5000});
    EXPECT_NEAR(Offset(), 0, 0.5f);
}

TEST_F(ScrollViewTest, GlidesAfterReleaseAndSlowsToAStop) {
    Drag(200, 4);  // 50 units per frame
    Up({0, 200});
    const float released = Offset();
    // The glide needs a frame after the release before its speed is read.
    Frame();
    const float v0 = view->Velocity();
    EXPECT_GT(v0, 0.0f);
    Frame(10);
    EXPECT_GT(Offset(), released);
    EXPECT_LT(view->Velocity(), v0);
    Frame(600);
    EXPECT_EQ(view->Velocity(), 0.0f);
    EXPECT_LE(Offset(), 1000.5f);
}

TEST_F(ScrollViewTest, ShortListStaysAtTheTop) {
    // Half the view's height, so there is nothing to scroll and the position must stay 0 rather
    // than come from a negative range.
    content->sizeDelta = {0, 200};
    Drag(100, 4);
    Up({0, 100});
    // Gives a wrongly started glide time to show.
    Frame(30);
    EXPECT_NEAR(Offset(), 0, 0.5f);
    EXPECT_EQ(view->VerticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace vx::uitest
