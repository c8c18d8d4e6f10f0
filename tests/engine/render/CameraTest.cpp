// Camera conversions with no window and no GL: they work from Screen's size alone.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"

namespace vx::test {
namespace {

// Gives each test an engine and one camera at (0, 10, -30) on a 540 by 960 screen. Unrotated, the
// camera looks along +z, so the z = 0 plane lies 30 units ahead of it; the expected numbers in the
// tests rest on that.
class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(540, 960, 96);
        cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform().SetPosition({0, 10, -30});
    }
    // The screen size is static state that outlives the fixture, and some tests change it, so it
    // is put back for whatever runs next.
    void TearDown() override { Screen::Set(540, 960, 96); }
    Engine engine;
    Camera* cam = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraMath, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool ortho;
        glm::vec3 euler;
        glm::vec4 rect;
    };
    // The cases cover a straight view, one turned on all three axes, a viewport that is only part
    // of the screen, and a turned orthographic view.
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 1, 1}},
        {false, {20, -35, 10}, {0, 0, 1, 1}},
        {false, {0, 0, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
        {true, {10, 30, 0}, {0, 0, 1, 1}},
    };
    // The last point is just one unit in front of the unrotated eye and the third is 70 units away
    // along z, so both close and distant depths are tried.
    const glm::vec3 points[] = {{0, 10, 0}, {3, 12, 5}, {-7, 2, 40}, {0.5f, 10, -29}};
    for (const Case& c : cases) {
        cam->orthographic = c.ortho;
        cam->transform().SetEulerAngles(c.euler);
        cam->rect = c.rect;
        for (const glm::vec3& p : points) {
            // The z of the result carries the depth. Without it a screen position would stand for
            // a whole line of world points and could not be turned back into one.
            const glm::vec3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 2e-3f);
        }
    }
}

TEST_F(CameraMath, ScreenCornersAtADepthSpanTheVisibleRectangle) {
    // The play-area measurement: corners at the depth of the z = 0 plane.
    cam->fieldOfView = 60;
    // The z passed in is a distance from the camera, not a world coordinate: 30 ahead of z = -30
    // is the plane z = 0.
    const glm::vec3 bl = cam->ScreenToWorldPoint({0, 0, 30});
    const glm::vec3 tr = cam->ScreenToWorldPoint({540, 960, 30});
    // The field of view is the full vertical angle, so half of 60 degrees gives 30 * tan(30°),
    // about 17.32. Scaled by 540 / 960 the half width is about 9.74, which puts the corners near
    // (-9.74, -7.32, 0) and (9.74, 27.32, 0).
    const float halfHeight = 30 * std::tan(glm::radians(30.0f));
    ExpectNear(bl, {-halfHeight * 540 / 960, 10 - halfHeight, 0});
    ExpectNear(tr, {halfHeight * 540 / 960, 10 + halfHeight, 0});
    // The screen's centre sees the point straight ahead; z is its distance along the view.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 20}), {270, 480, 50});
    // Screen origin is the bottom-left: a point up and to the right lands there.
    const glm::vec3 s = cam->WorldToScreenPoint({5, 15, 0});
    EXPECT_GT(s.x, 270);
    EXPECT_GT(s.y, 480);
}

TEST_F(CameraMath, ScreenPointRaysPassThroughTheirPoint) {
    cam->transform().SetEulerAngles({15, -20, 0});
    for (const glm::vec2 sp : {glm::vec2(270, 480), glm::vec2(0, 0), glm::vec2(500, 100)}) {
        const Ray ray = cam->ScreenPointToRay(sp);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 target = cam->ScreenToWorldPoint({sp.x, sp.y, 25});
        // Projects the target onto the ray. This is a distance only because the direction has unit
        // length, checked above; the point at t is then the ray's nearest to the target, and the
        // two coincide only if the ray passes through it.
        const float t = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(t), target, 2e-3f);
        // It starts on the near plane, in front of the eye.
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
    }
    // Orthographic rays are all parallel to the view. The point is close to a corner, where a
    // perspective ray would lean visibly away from forward.
    cam->orthographic = true;
    const Ray ortho = cam->ScreenPointToRay(glm::vec2(10, 10));
    ExpectNear(ortho.direction, cam->transform().Forward(), 1e-5f);
}

TEST_F(CameraMath, ConversionsFollowTheScreenSize) {
    const glm::vec3 p(2, 11, 0);
    const glm::vec3 v = cam->WorldToViewportPoint(p);
    Screen::Set(1080, 1920, 96);
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, v.x * 1080, 1e-2f);
    EXPECT_NEAR(s.y, v.y * 1920, 1e-2f);
}

TEST_F(CameraMath, MainPrefersTheTaggedCameraAndBillboardsFaceIt) {
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    other->depth = -1;
    // With neither camera tagged, the one at depth -1 is chosen; the tag set next outranks that.
    EXPECT_EQ(Camera::Main(), other);
    cam->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), cam);

    cam->transform().SetEulerAngles({10, 40, 0});
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->AddComponent<Billboard>();
    // The billboard turns during the frame, so the camera must have its angles before this call.
    // The sprite is expected to share the camera's forward direction, not to aim at the camera's
    // position.
    engine.Frame(1.0f / 60.0f);
    ExpectNear(sprite->transform().Forward(), cam->transform().Forward(), 1e-4f);
}

// A camera keeps its last view and projection; every setting they come from must renew them: after
// each change it projects exactly like a camera made fresh with the same settings.
TEST_F(CameraMath, KeptMatricesFollowEveryChange) {
    struct Change {
        const char* what;
        std::function<void(Camera&)> apply;
    };
    // Changes pile up on the same camera and are not undone, so order matters: the field of view
    // is tried while the view is still perspective, and the orthographic size after the switch.
    // The last entry needs the parent attached below.
    const Change changes[] = {
        {"moved",
         [](Camera& c) {
             c.transform().SetPosition({3, -2, -12});
         }},
        {"turned",
         [](Camera& c) {
             c.transform().SetLocalEulerAngles({10, -25, 4});
         }},
        {"field of view", [](Camera& c) { c.fieldOfView = 35; }},
        {"near and far", [](Camera& c) { c.nearClipPlane = 2, c.farClipPlane = 90; }},
        {"viewport rect",
         [](Camera& c) {
             c.rect = {0.1f, 0.2f, 0.5f, 0.6f};
         }},
        {"screen size", [](Camera&) { Screen::Set(768, 1024, 96); }},
        {"orthographic", [](Camera& c) { c.orthographic = true; }},
        {"orthographic size", [](Camera& c) { c.orthographicSize = 11; }},
        {"parent moved",
         [](Camera& c) {
             c.transform().Parent()->SetPosition({-4, 1, 2});
         }},
    };
    GameObject* rig = GameObject::Create("Rig");
    cam->transform().SetParent(&rig->transform());
    const glm::vec3 point(1.5f, 7, 20);
    // Without this call the first change would meet a camera that had computed nothing yet, and
    // stale matrices could not show.
    cam->WorldToViewportPoint(point);  // the first matrices are kept
    for (const Change& change : changes) {
        change.apply(*cam);
        GameObject* freshObject = GameObject::Create("Fresh");
        // World position and rotation are copied because the new camera has no parent, while the
        // tested one hangs under the rig.
        freshObject->transform().SetPosition(cam->transform().Position());
        freshObject->transform().SetRotation(cam->transform().Rotation());
        Camera* fresh = freshObject->AddComponent<Camera>();
        fresh->fieldOfView = cam->fieldOfView;
        fresh->nearClipPlane = cam->nearClipPlane;
        fresh->farClipPlane = cam->farClipPlane;
        fresh->rect = cam->rect;
        fresh->orthographic = cam->orthographic;
        fresh->orthographicSize = cam->orthographicSize;
        // Exact equality is meant: equal settings go through the same arithmetic, so even a small
        // difference points to a matrix that was not renewed. The second comparison goes the other
        // way, from viewport to world, to cover that direction too.
        EXPECT_EQ(cam->WorldToViewportPoint(point), fresh->WorldToViewportPoint(point))
            << change.what;
        EXPECT_EQ(cam->ViewportToWorldPoint({0.3f, 0.6f, 9}),
                  fresh->ViewportToWorldPoint({0.3f, 0.6f, 9}))
            << change.what;
        GameObject::Destroy(freshObject);
    }
}

}  // namespace
}  // namespace vx::test
