/*
 * Checks which UI objects a raycast at a canvas point returns, and in what order. The fixture
 * stacks four overlapping images on two canvases, and NamesAt turns the hits into a list of names,
 * frontmost first, that tests compare whole. Tests then change sort order, flags, groups or masks
 * and ask again. The last one moves the real pointer instead, which needs a frame before the event
 * system's answer is read.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

// Two canvases: "Low" (sort 0) holds Back and, drawn later, Front with a child Badge; "High"
// (sort 5, created first) holds Popup. All overlap at the canvas origin.
class RaycastTest : public UiTest {
  protected:
    RaycastTest() { Build(); }
    // Kept apart from the constructor so that a test can build the scene again. High is created
    // first, so creation order alone cannot explain Popup coming out on top.
    void Build() {
        high = Canvas::Create("High", 5);
        low = Canvas::Create("Low", 0);
        back = MakeImage(&low->transform(), "Back", {0, 0}, {600, 600});
        front = MakeImage(&low->transform(), "Front", {0, 0}, {400, 400});
        badge = MakeImage(&front->transform(), "Badge", {0, 0}, {100, 100});
        popup = MakeImage(&high->transform(), "Popup", {0, 0}, {200, 200});
    }
    // Takes canvas units and converts them to the screen pixels the raycast wants.
    std::vector<std::string> NamesAt(glm::vec2 canvas) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::RaycastAll(Px(canvas)))
            names.push_back(r.gameObject->Name());
        return names;
    }
    using Names = std::vector<std::string>;
    Canvas *high, *low;
    Image *back, *front, *badge, *popup;
};

TEST_F(RaycastTest, TopmostFirstBySortOrderThenDrawingOrder) {
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Popup", "Badge", "Front", "Back"}));
    // Popup reaches 100 units from the centre and Badge 50, so at 150 only Front (200) and Back
    // (300) are left.
    EXPECT_EQ(NamesAt({150, 0}), (Names{"Front", "Back"}));
    EXPECT_EQ(NamesAt({250, 250}), (Names{"Back"}));
    EXPECT_TRUE(NamesAt({400, 0}).empty());
    high->sortOrder = -1;  // now below Low
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Badge", "Front", "Back", "Popup"}));
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Names expected;
    };
    // The lambdas capture the fixture, not the pointers, so each reads the objects that Build made
    // just before it ran. Turning off Front's own raycastTarget spares its child Badge, while
    // deactivating Front or giving it a non-blocking group takes Badge out as well.
    const Case cases[] = {
        {"raycastTarget off", [&] { front->raycastTarget = false; }, {"Popup", "Badge", "Back"}},
        {"inactive parent", [&] { front->gameObject().SetActive(false); }, {"Popup", "Back"}},
        {"disabled graphic", [&] { popup->SetEnabled(false); }, {"Badge", "Front", "Back"}},
        {"disabled canvas", [&] { high->SetEnabled(false); }, {"Badge", "Front", "Back"}},
        {"group not blocking",
         [&] { front->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {"Popup", "Back"}},
        {"transparent group still blocks",
         [&] { front->gameObject().AddComponent<CanvasGroup>()->alpha = 0; },
         {"Popup", "Badge", "Front", "Back"}},
        {"label (not a target by default)",
         [&] {
             RectTransform* rt = RectTransform::Create("Caption", &high->transform());
             // Large enough to cover the origin, so only the label's default setting keeps it out
             // of the hits.
             rt->SetFixed({0.5f, 0.5f}, {300, 300});
             rt->gameObject().AddComponent<Text>()->SetText("hi");
         },
         {"Popup", "Badge", "Front", "Back"}},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case.
        for (GameObject* go : {&high->gameObject(), &low->gameObject()}) GameObject::Destroy(go);
        // Runs between Destroy and Build so that the old canvases cannot add hits of their own.
        Frame();
        Build();
        c.change();
        EXPECT_EQ(NamesAt({0, 0}), c.expected) << c.what;
    }
}

TEST_F(RaycastTest, MaskClipsHitsOfItsSubtree) {
    // Front masks its subtree; a child sticking out of it cannot be hit outside.
    front->gameObject().AddComponent<RectMask>();
    MakeImage(&front->transform(), "Overhang", {250, 0}, {200, 50});
    // Overhang spans 150 to 350 units and Front ends at 200: 190 is inside both, while 250 is on
    // Overhang but beyond the mask.
    EXPECT_EQ(NamesAt({190, 0}), (Names{"Overhang", "Front", "Back"}));
    EXPECT_EQ(NamesAt({250, 0}), (Names{"Back"}));
}

TEST_F(RaycastTest, PointerOverUiFollowsThePointer) {
    Input::InjectPointerMove(Px({0, 0}));
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // On the screen, but well outside Back, which ends 300 units from the centre.
    Input::InjectPointerMove(Px({500, 900}));
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

}  // namespace
}  // namespace vx::uitest
