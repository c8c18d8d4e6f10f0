// Taps on scene objects: a ray from the main camera through the pointer reaches an object with a
// collider and a tap target, through a full-screen surface that lets taps through, but never
// through a control drawn over it, nor to an object that is hidden.

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldTapTarget.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

class WorldTapTest : public UiTest {
  protected:
    WorldTapTest() {
        engine.AddSubsystem(&physics);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();

        canvas = Canvas::Create("Canvas");
        RectTransform* area = RectTransform::Create("Surface", &canvas->transform());
        area->Stretch();
        area->gameObject().AddComponent<Image>()->passesTapsToWorld = true;
        area->gameObject().AddComponent<Button>()->OnPress.Add(
            [this](const PointerEvent&) { ++surfacePresses; });
    }
    GameObject* Target(const std::string& name, glm::vec3 at, int& taps) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>()->SetIsTrigger(true);
        go->AddComponent<WorldTapTarget>()->onTap.push_back([&taps] { ++taps; });
        return go;
    }
    void TapScreen(glm::vec2 p) {
        Input::InjectPointerDown(p);
        Frame();
        Input::InjectPointerUp(p);
        Frame();
    }
    glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); }

    PhysicsWorld physics;
    Camera* camera;
    Canvas* canvas;
    int surfacePresses = 0;
};

TEST_F(WorldTapTest, ASceneObjectTakesTheTapAimedAtItAndOnlyThat) {
    int taps = 0, covered = 0;
    GameObject* visitor = Target("visitor", {2, 1, 0}, taps);
    Target("behind-a-button", {-2, -1, 0}, covered);
    const glm::vec2 buttonAt = OnScreen({-2, -1, 0});
    int buttonPresses = 0;
    MakeImage(&canvas->transform(), "Button", Canvas::ScreenToCanvas(buttonAt), {200, 200})
        ->gameObject()
        .AddComponent<Button>()
        ->OnPress.Add([&](const PointerEvent&) { ++buttonPresses; });
    Frame();

    TapScreen(OnScreen({2, 1, 0}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(surfacePresses, 0) << "the tap on the object must not also reach the surface";

    TapScreen(OnScreen({0, -3, 0}));  // nothing there: the surface's own tap
    EXPECT_EQ(surfacePresses, 1);
    EXPECT_EQ(taps, 1);

    TapScreen(buttonAt);  // a control over the object keeps the tap
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_EQ(covered, 0);

    visitor->SetActive(false);  // hidden with its collider: the surface takes the tap again
    TapScreen(OnScreen({2, 1, 0}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(surfacePresses, 2);
}

TEST_F(WorldTapTest, APressThatBecomesADragIsNoTap) {
    int taps = 0;
    Target("visitor", {2, 1, 0}, taps);
    Frame();
    const glm::vec2 p = OnScreen({2, 1, 0});
    Input::InjectPointerDown(p);
    Frame();
    Input::InjectPointerMove(p + glm::vec2(40, 0));
    Frame();
    Input::InjectPointerUp(p + glm::vec2(40, 0));
    Frame();
    EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace vx::uitest
