#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <cstring>

#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

using LayoutTest = UiTest;

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// The canvas is 1080 × 1920 units around the origin; each case places one element in a
// 400 × 200 parent centred at (100, 50).
TEST_F(LayoutTest, AnchorsPivotSizeAndPositionGiveTheRect) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        glm::vec2 min, max;
    };
    // Parent spans x -100..300, y -50..150.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {80, 40},
         {120, 60}},
        {"pivot bottom-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {0, 0},
         {100, 50},
         {140, 70}},
        {"top-right corner, pivot top-right, moved in",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 20},
         {-10, -5},
         {250, 125},
         {290, 145}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50}, {300, 150}},
        {"stretched with inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-90, -30},
         {290, 130}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {-100, -50}, {300, -20}},
        {"left column, pivot right",
         {0, 0},
         {0, 1},
         {1, 0.5f},
         {50, 0},
         {0, 0},
         {-150, -50},
         {-100, 150}},
    };
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* parent = RectTransform::Create("Parent", &canvas->transform());
    parent->SetFixed({0.5f, 0.5f}, {400, 200}, {100, 50});
    for (const Case& c : cases) {
        RectTransform* rt = RectTransform::Create(c.what, &parent->transform());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.position);
        ExpectRect(rt->CanvasRect(), c.min, c.max, c.what);
    }
}

TEST_F(LayoutTest, StretchInsetsAndTransformScaleRotation) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* panel = RectTransform::Create("Panel", &canvas->transform());
    panel->pivot = {0, 1};  // the insets must not depend on the pivot
    panel->Stretch(10, 20, 30, 40);
    ExpectRect(panel->CanvasRect(), {-530, -940}, {510, 920}, "stretch");

    // Scale and turn happen about the pivot.
    RectTransform* box = RectTransform::Create("Box", &canvas->transform());
    box->SetFixed({0.5f, 0.5f}, {100, 50}, {200, 0});
    box->pivot = {0, 0.5f};
    box->transform().SetLocalScale({2, 2, 1});
    ExpectRect(box->CanvasRect(), {200, -50}, {400, 50}, "scaled about the pivot");
    box->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(box->CanvasRect(), {150, 0}, {250, 200}, "turned a quarter counter-clockwise");

    // An object without a RectTransform passes its parent's rect through.
    GameObject* plain = GameObject::Create("Plain", &panel->transform());
    RectTransform* inner = RectTransform::Create("Inner", &plain->transform());
    inner->Stretch();
    ExpectRect(inner->CanvasRect(), {-530, -940}, {510, 920}, "through a plain object");
}

// An element's turn is read from where its local x axis points. Unturned elements (the most)
// skip the trigonometry; whatever the turn, the placement must be the one the angle of that
// axis gives, to the last bit (taps and drawing share it).
TEST_F(LayoutTest, TurnedAndUnturnedPlacementsFollowTheXAxisToTheBit) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* parent = RectTransform::Create("Parent", &canvas->transform());
    parent->SetFixed({0.5f, 0.5f}, {400, 200}, {100, 50});
    RectTransform* rt = RectTransform::Create("Element", &parent->transform());
    rt->SetFixed({0.25f, 0.75f}, {60, 30}, {7.5f, -3.25f});
    rt->transform().SetLocalScale({1.5f, 0.75f, 1});
    const UiPlacement under = parent->Placement();
    const glm::quat turns[] = {
        glm::quat(1, 0, 0, 0),
        glm::quat(1, 0, 0, -0.0f),                    // a turn of -0 about z
        Transform::Euler({0, 0, 90}),
        Transform::Euler({0, 0, 180}),                // x axis on -x
        Transform::Euler({0, 0, -0.01f}),
        Transform::Euler({180, 0, 0}),                // flipped about x: x axis still on +x
        Transform::Euler({0, 180, 0}),                // flipped about y: x axis on -x
        Transform::Euler({35, -20, 250}),
    };
    for (const glm::quat& q : turns) {
        rt->transform().SetLocalRotation(q);
        const glm::vec3 x = rt->transform().LocalRotation() * glm::vec3(1, 0, 0);
        const float angle = std::atan2(x.y, x.x);
        const glm::vec3 s = rt->transform().LocalScale();
        const UiPlacement got = RectTransform::PlaceChild(rt, rt->transform(), under);
        const glm::mat3 local(glm::vec3(std::cos(angle) * s.x, std::sin(angle) * s.x, 0),
                              glm::vec3(-std::sin(angle) * s.y, std::cos(angle) * s.y, 0),
                              glm::vec3(0, 0, 1));
        // The first two columns carry the turn and scale; the third only the position.
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 3; ++r) {
                const float want = (under.toCanvas * local)[c][r];
                EXPECT_EQ(std::memcmp(&got.toCanvas[c][r], &want, sizeof want), 0)
                    << "turn (" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ") ["
                    << c << "][" << r << "] " << got.toCanvas[c][r] << " vs " << want;
            }
    }
}

TEST_F(LayoutTest, CanvasScalesByScreenWidthAroundTheCentre) {
    struct Case {
        int w, h;
        float scale, canvasHeight;
    };
    for (const Case c : {Case{540, 960, 0.5f, 1920}, Case{1080, 2400, 1.0f, 2400},
                         Case{720, 1280, 720.0f / 1080.0f, 1920}}) {
        Screen::Set(c.w, c.h, 96);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale);
        EXPECT_NEAR(Canvas::Size().y, c.canvasHeight, 1e-2f);
        EXPECT_EQ(Canvas::CanvasToScreen({0, 0}), glm::vec2(c.w, c.h) * 0.5f);
        EXPECT_NEAR(Canvas::CanvasToScreen({540, 0}).x, float(c.w), 1e-3f);
        const glm::vec2 p{-123.5f, 456.25f};
        EXPECT_TRUE(glm::all(
            glm::epsilonEqual(Canvas::ScreenToCanvas(Canvas::CanvasToScreen(p)), p, 1e-3f)));
    }
}

}  // namespace
}  // namespace vx::uitest
