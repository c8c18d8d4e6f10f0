// Stars made together count their bound checks together: each is still moved up in the frame
// it would be moved counting for itself, also when some of them are hidden for a while and when
// the star that counts for the others goes.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/solarsystem/BackgroundStarObject.h"
#include "game/solarsystem/GameAreaBounds.h"

namespace {

std::vector<BackgroundStarObject*> MakeStars(int count) {
    std::vector<BackgroundStarObject*> stars;
    for (int i = 0; i < count; ++i) {
        vx::GameObject* go = vx::GameObject::Create("star");
        go->transform().SetPosition({float(i % 5) - 2, float(i * 7) - 20, 60});
        auto* star = go->AddComponent<BackgroundStarObject>();
        star->m_poolingOffset = 150;
        stars.push_back(star);
    }
    return stars;
}

TEST(StarFlock, EachStarMovesInTheFrameItWouldCountingAlone) {
    vx::Engine engine;
    vx::GameObject* eye = vx::GameObject::Create("camera");
    eye->AddComponent<vx::Camera>();
    eye->AddComponent<GameAreaBounds>();
    const std::vector<BackgroundStarObject*> flocked = MakeStars(12), alone = MakeStars(12);
    BackgroundStarObject::Flock(flocked);

    // Hidden and shown again (one of the flock, the one that counts), or disabled, in both sets.
    auto both = [&](int i, auto change) {
        change(*flocked[std::size_t(i)]);
        change(*alone[std::size_t(i)]);
    };
    const auto hide = [](BackgroundStarObject& s) { s.gameObject().SetActive(false); };
    const auto show = [](BackgroundStarObject& s) { s.gameObject().SetActive(true); };
    int moves = 0;
    for (int frame = 0; frame < 400; ++frame) {
        eye->transform().SetPosition({0, frame * 0.6f, 0});
        if (frame == 40) both(3, hide);
        if (frame == 97) both(3, show);
        if (frame == 150) both(0, hide);
        if (frame == 260) both(0, show);
        if (frame == 300) both(7, [](BackgroundStarObject& s) { s.SetEnabled(false); });
        engine.Frame(1 / 60.f);
        for (std::size_t i = 0; i < flocked.size(); ++i) {
            const glm::vec3 a = flocked[i]->transform().Position();
            const glm::vec3 b = alone[i]->transform().Position();
            ASSERT_EQ(a, b) << "star " << i << " frame " << frame;
            moves += a.y > float(i * 7) - 20 + 1 ? 1 : 0;
        }
    }
    EXPECT_GT(moves, 0) << "no star was ever moved up: the test shows nothing";
}

// The quick answers of the bottom line are the camera's, also for points on the very edge and
// one float step either side of it, over many camera poses, view angles and screen shapes.
TEST(StarFlock, TheBottomLineAnswersAsTheCameraDoes) {
    vx::Engine engine;
    vx::GameObject* eye = vx::GameObject::Create("camera");
    auto* cam = eye->AddComponent<vx::Camera>();
    auto* bounds = eye->AddComponent<GameAreaBounds>();
    vx::Transform& point = vx::GameObject::Create("point")->transform();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    auto any = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
    int quick = 0;
    for (int pose = 0; pose < 200; ++pose) {
        vx::Screen::Set(pose % 3 ? 540 : 1024, pose % 2 ? 960 : 768, 96);
        cam->rect = pose % 5 ? glm::vec4(0, 0, 1, 1) : glm::vec4(0.1f, 0.2f, 0.7f, 0.6f);
        cam->fieldOfView = any(20, 120);
        eye->transform().SetPosition({any(-50, 50), any(-100, 20000), any(-80, 0)});
        const glm::vec3 turn{any(-20, 20), any(-20, 20), any(-10, 10)};
        eye->transform().SetRotation(vx::Transform::Euler(turn));
        const GameAreaBounds::BottomLine line(*bounds);
        for (int i = 0; i < 50; ++i) {
            const float z = any(-50, 300);
            const float edge = cam->ScreenToWorldPoint(glm::vec3(0, 0, z)).y;
            for (const float y : {edge, std::nextafter(edge, -1e30f), std::nextafter(edge, 1e30f),
                                  edge + any(-2, 2), edge + any(-500, 500)}) {
                point.SetPosition({any(-30, 30), y, z});
                const bool seen = bounds->IsOutFromBottom(point);
                ASSERT_EQ(line.IsOutFromBottom(point), seen) << "pose " << pose << " z " << z;
                quick += std::abs(y - edge) > 10 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(quick, 0);
    vx::Screen::Set(540, 960, 96);
}

}  // namespace
