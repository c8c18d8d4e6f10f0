// Where a script taps a scene object named in a step: the point the main camera shows it at, or
// "not on screen" when the object is hidden, behind the camera, outside the view or has nothing
// to see or hit.

#include <gtest/gtest.h>

#include "engine/automation/WorldTargets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace vx {
namespace {

struct WorldTargetsTest : ::testing::Test {
    WorldTargetsTest() {
        Screen::Set(540, 960, 96.0f);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    Engine engine;
    Camera* camera;
};

TEST_F(WorldTargetsTest, AnObjectIsOnScreenOnlyWhereTheCameraShowsIt) {
    auto collider = [](const char* name, glm::vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>();
        return go;
    };
    collider("ahead", {1, 2, 0});
    collider("hidden", {0, 0, 0})->SetActive(false);
    collider("behind", {0, 0, -20});
    collider("aside", {50, 0, 0});
    GameObject::Create("bare")->transform().SetPosition({0, 0, 0});
    GameObject* drawn = GameObject::Create("drawn");
    GameObject* model = GameObject::Create("model", &drawn->transform());
    model->transform().SetLocalPosition({-1, 0, 0});
    model->AddComponent<MeshRenderer>()->mesh = MeshFactory::Sphere(0.5f, 8, 6, true);

    const WorldTarget ahead = WorldTargets::Find("ahead");
    ASSERT_TRUE(ahead.screen.has_value());
    const glm::vec3 expected = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(ahead.screen->x, expected.x, 0.01f);
    EXPECT_NEAR(ahead.screen->y, expected.y, 0.01f);
    // A renderer's middle counts for an object that is only drawn.
    const WorldTarget shown = WorldTargets::Find("drawn");
    ASSERT_TRUE(shown.screen.has_value());
    EXPECT_NEAR(shown.screen->x, camera->WorldToScreenPoint({-1, 0, 0}).x, 0.01f);

    for (const char* name : {"hidden", "behind", "aside", "bare"}) {
        const WorldTarget t = WorldTargets::Find(name);
        EXPECT_TRUE(t.exists) << name;
        EXPECT_FALSE(t.screen.has_value()) << name;
    }
    EXPECT_FALSE(WorldTargets::Find("nothing").exists);
}

}  // namespace
}  // namespace vx
