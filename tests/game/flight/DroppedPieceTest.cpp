// The pieces a pod falls apart into are hidden as they come too close to the camera's eye. Those
// of one pod are checked together, by the first one still shown: each must still be hidden in
// the very frame it would be on its own, also when the one that checks is hidden first.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/flight/DroppedPiece.h"

namespace {

TEST(DroppedPieceTest, PiecesCheckedTogetherAreHiddenInTheFrameEachAloneWouldBe) {
    vx::Engine engine;
    vx::GameObject* eye = vx::GameObject::Create("camera");
    eye->AddComponent<vx::Camera>();
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -30});
    // Twins at the same depths, one set checking itself piece by piece, the other as a group.
    // The first two are as near: the second is hidden in the frame the one that checks goes.
    const std::vector<float> depths{0, 0, 4, 9, 15};
    std::vector<DroppedPiece*> alone, together;
    for (float z : depths) {
        vx::GameObject* a = vx::GameObject::Create("alone");
        a->transform().SetPosition({-2, 0, z});
        alone.push_back(a->AddComponent<DroppedPiece>());
        vx::GameObject* t = vx::GameObject::Create("together");
        t->transform().SetPosition({2, 0, z});
        together.push_back(t->AddComponent<DroppedPiece>());
    }
    DroppedPiece::Together(together);
    auto expectTwinsAlike = [&](int frame) {
        for (std::size_t i = 0; i < depths.size(); ++i)
            ASSERT_EQ(together[i]->gameObject().ActiveSelf(), alone[i]->gameObject().ActiveSelf())
                << "piece " << i << " frame " << frame;
    };
    auto approach = [&](int frames, float step) {
        for (int f = 0; f < frames; ++f) {
            eye->transform().SetPosition(eye->transform().Position() + glm::vec3(0, 0, step));
            engine.Frame(1 / 60.f);
            expectTwinsAlike(f);
        }
    };
    approach(54, 0.5f);  // up to z = -3: the first three are hidden
    ASSERT_FALSE(together[0]->gameObject().ActiveSelf());
    ASSERT_FALSE(together[2]->gameObject().ActiveSelf());
    ASSERT_TRUE(together[3]->gameObject().ActiveSelf());
    // A hidden piece shown again checks itself; the group goes on without it.
    eye->transform().SetPosition({0, 0, -40});
    for (auto* set : {&alone, &together}) (*set)[1]->gameObject().SetActive(true);
    approach(90, 0.5f);  // up to z = 5
    EXPECT_FALSE(together[1]->gameObject().ActiveSelf());
    EXPECT_FALSE(together[3]->gameObject().ActiveSelf());
    EXPECT_TRUE(together[4]->gameObject().ActiveSelf());
}

}  // namespace
