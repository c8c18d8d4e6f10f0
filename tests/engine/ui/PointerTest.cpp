/*
 * Injects pointer input into a small canvas and checks which press, release, click and drag events
 * its buttons report. The fixture hooks callbacks onto one button that bump shared counters; a
 * test then moves the pointer, lets frames run and compares the tallies. Positions given to Down,
 * MoveTo, Up and Tap are canvas units, while injected moves and the drag threshold are screen
 * pixels, two units to a pixel here. Input has to be followed by a frame before its effect is
 * read. Later tests cover disabled buttons, tints, a scroll view that takes over the drag, and a
 * button destroyed mid-press.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

struct Counts {
    int press = 0, release = 0, click = 0, begin = 0, drag = 0, end = 0;
    // Sum of the drag deltas, in screen pixels rather than canvas units.
    glm::vec2 dragged{0.0f};
};

// A 200 × 100 unit (100 × 50 px) button at the canvas origin, counting its events.
class PointerTest : public UiTest {
  protected:
    PointerTest() {
        canvas = Canvas::Create("Canvas");
        button = MakeImage(&canvas->transform(), "Button", {0, 0}, {200, 100})
                     ->gameObject()
                     .AddComponent<Button>();
        Listen(*button, counts);
    }
    // The callbacks keep a reference to c, so c has to outlive any event b can still send. With
    // drags false the drag events get no listener at all, which leaves the drag to an enclosing
    // scroll view.
    static void Listen(Button& b, Counts& c, bool drags = true) {
        b.OnPress.Add([&c](const PointerEvent&) { ++c.press; });
        b.OnRelease.Add([&c](const PointerEvent&) { ++c.release; });
        b.OnClick.Add([&c](const PointerEvent&) { ++c.click; });
        if (!drags) return;
        b.OnBeginDrag.Add([&c](const PointerEvent&) { ++c.begin; });
        b.OnDrag.Add([&c](const PointerEvent& e) {
            ++c.drag;
            c.dragged += e.delta;
        });
        b.OnEndDrag.Add([&c](const PointerEvent&) { ++c.end; });
    }
    Canvas* canvas;
    Button* button;
    Counts counts;
};

TEST_F(PointerTest, ClickVersusDrag) {
    // Moves are in screen pixels from the press at the button's centre; the threshold is 10 px.
    struct Case {
        const char* what;
        std::vector<glm::vec2> moves;
        int clicks, begins, ends;
    };
    // Offsets are measured from the press, not from the previous move: the wobble's last point (6,
    // 6) is about 8.5 px away, still under 10.
    const Case cases[] = {
        {"press and release", {}, 1, 0, 0},
        {"small wobble", {{3, 0}, {-4, 5}, {6, 6}}, 1, 0, 0},
        {"exactly the threshold is a drag", {{10, 0}}, 0, 1, 1},
        {"past the threshold and back", {{30, 0}, {0, 0}}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // Assigned in place, because the callbacks registered in the constructor refer to this
        // very object.
        counts = Counts();
        const glm::vec2 start = Px({0, 0});
        Input::InjectPointerDown(start);
        Frame();
        for (glm::vec2 m : c.moves) {
            Input::InjectPointerMove(start + m);
            Frame();
        }
        // Lets go at the last position, so the release adds no movement of its own; back() may not
        // be called on an empty list.
        Input::InjectPointerUp(start + (c.moves.empty() ? glm::vec2(0) : c.moves.back()));
        Frame();
        EXPECT_EQ(counts.press, 1) << c.what;
        EXPECT_EQ(counts.release, 1) << c.what;
        EXPECT_EQ(counts.click, c.clicks) << c.what;
        EXPECT_EQ(counts.begin, c.begins) << c.what;
        EXPECT_EQ(counts.end, c.ends) << c.what;
        if (c.begins) {
            EXPECT_GE(counts.drag, 1) << c.what;
        }
    }
}

TEST_F(PointerTest, DragReportsMovementEveryFrame) {
    Down({0, 0});
    MoveTo({40, 0});  // 20 px: the drag begins and its first step is reported
    MoveTo({40, 30});
    Frame();  // held still: no step
    Up({40, 30});
    EXPECT_EQ(counts.begin, 1);
    EXPECT_EQ(counts.drag, 2);
    // 40 × 30 units are 20 × 15 px: the stretch covered before the threshold was passed is
    // reported too, not dropped.
    EXPECT_EQ(counts.dragged, glm::vec2(20, 15));
    EXPECT_EQ(counts.end, 1);
    EXPECT_EQ(counts.click, 0);
}

TEST_F(PointerTest, ReleaseElsewhereDoesNotClick) {
    // A small button so the pointer leaves it without passing the drag threshold.
    Button* small = MakeImage(&canvas->transform(), "Small", {300, 0}, {8, 8})
                        ->gameObject()
                        .AddComponent<Button>();
    Counts c;
    Listen(*small, c);
    // The button spans 296 to 304 units, so the release at 312 is outside it yet only 6 px from
    // the press, under the 10 px threshold.
    Down({300, 0});
    Up({312, 0});  // 6 px away, outside the 4 px button
    EXPECT_EQ(c.press, 1);
    EXPECT_EQ(c.release, 1);
    EXPECT_EQ(c.click, 0);
    EXPECT_EQ(c.begin, 0);
    // A press that began elsewhere does not click the button it is released over.
    Down({300, 200});
    MoveTo({0, 0});
    Up({0, 0});
    // Counts only go up from zero, so a zero sum means neither happened.
    EXPECT_EQ(counts.press + counts.click, 0);
}

TEST_F(PointerTest, NotInteractableButtonIsSilentButStillCoversWhatIsBehind) {
    Counts behind;
    Button* under = MakeImage(&canvas->transform(), "Under", {0, 0}, {600, 600})
                        ->gameObject()
                        .AddComponent<Button>();
    // Under was created later and would otherwise be drawn, and hit, above the button.
    button->transform().SetAsLastSibling();
    Listen(*under, behind);
    for (auto disable :
         {std::function<void()>([&] { button->interactable = false; }), std::function<void()>([&] {
              // Undoes the first case, so that the group alone is what disables the button in the
              // second.
              button->interactable = true;
              button->gameObject().AddComponent<CanvasGroup>()->interactable = false;
          })}) {
        disable();
        counts = Counts();
        Tap({0, 0});
        EXPECT_EQ(counts.press + counts.release + counts.click, 0);
        EXPECT_EQ(behind.press + behind.click, 0);
        EXPECT_FALSE(button->IsInteractable());
        EXPECT_EQ(button->TargetGraphic()->tint, button->disabledColor);
    }
}

TEST_F(PointerTest, PressedTintWhileHeld) {
    Down({0, 0});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->TargetGraphic()->tint, button->pressedColor);
    Up({0, 0});
    EXPECT_EQ(button->TargetGraphic()->tint, button->normalColor);
}

TEST_F(PointerTest, ThresholdGrowsWithDensity) {
    Screen::Set(540, 960, 192);
    EXPECT_FLOAT_EQ(EventSystem::DragThresholdPixels(), 20.0f);
    Down({0, 0});
    // The same 15 px would start a drag at the 10 px threshold the other tests run with.
    MoveTo({30, 0});  // 15 px: still a tap on a dense screen
    Up({30, 0});
    EXPECT_EQ(counts.click, 1);
}

TEST_F(PointerTest, ButtonInsideScrollViewLetsTheViewTakeTheDrag) {
    RectTransform* view = RectTransform::Create("View", &canvas->transform());
    view->SetFixed({0.5f, 0.5f}, {400, 400}, {0, -600});
    ScrollView* scroll = view->gameObject().AddComponent<ScrollView>();
    RectTransform* content = RectTransform::Create("Content", &view->transform());
    // Stretches the content over the view's width and hangs it from the top edge; at 1200 units in
    // a 400 unit view it has 800 to scroll.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    scroll->content = content;
    Counts c;
    Button* item = MakeImage(&content->transform(), "Item", {0, 500}, {300, 100})
                       ->gameObject()
                       .AddComponent<Button>();
    Listen(*item, c, /*drags=*/false);
    // Asks the layout where the item ended up, since anchors and pivots of the content and view
    // both shift it.
    const glm::vec2 at = item->GetComponent<RectTransform>()->CanvasCenter();
    Down(at);
    MoveTo(at + glm::vec2(0, 100));
    EXPECT_EQ(c.release, 1);  // let go of when the view took over
    EXPECT_TRUE(scroll->IsDragging());
    Up(at + glm::vec2(0, 100));
    EXPECT_EQ(c.click, 0);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(PointerTest, DestroyedWhilePressedIsHarmless) {
    Down({0, 0});
    GameObject::Destroy(&button->gameObject());
    // Runs a frame with the pointer still held on the destroyed button; the button pointer must
    // not be used from here on, but counts belongs to the fixture and stays valid.
    Frame();
    Up({0, 0});
    EXPECT_EQ(counts.click, 0);
    EXPECT_EQ(events.PressTarget(), nullptr);
}

}  // namespace
}  // namespace vx::uitest
