/*
 * Checks that the star field is a pure function of its seed, boxes and scale range. The first test
 * rebuilds the opening stars by hand from the generator, then checks every position against its
 * box and repeats the call. The second lets the component build its objects during an engine frame
 * and compares them with that same layout.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxyVisualManager.h"
#include "game/frame/RandomUtils.h"
#include "tests/game/support/FreshStore.h"

namespace {

using GalaxyVisualManagerTest = testsupport::FreshStore;

// Centre and full size: z runs 250 to 350 here and 450 to 550 in kBig, so a star placed in the
// wrong box cannot pass the bounds check.
const BoxVolume kSmall{{0, 0, 300}, {400, 300, 100}};
const BoxVolume kBig{{0, 50, 500}, {800, 600, 100}};

TEST_F(GalaxyVisualManagerTest, LayoutChainsShuffledStreamsAndRepeats) {
    const auto a = GalaxyVisualManager::StarLayout(1000, kSmall, kBig, {0.5f, 2.0f});
    ASSERT_EQ(a.size(), 300u);

    // The second star's stream is the first one's state, after its four draws, shuffled by 1.
    LFSRState s = LFSRState(1000).Shuffle(0);
    // The three position draws must come before the scale draw, since both advance the same state.
    const glm::vec3 p0 = kSmall.center + RandomUtils::GetPointInCube(s, kSmall.size * 0.5f);
    const float s0 = RandomUtils::Range(s, 0.5f, 2.0f);
    s = s.Shuffle(1);
    const glm::vec3 p1 = kSmall.center + RandomUtils::GetPointInCube(s, kSmall.size * 0.5f);
    EXPECT_EQ(a[0].position, p0);
    EXPECT_EQ(a[0].scale, s0);
    EXPECT_EQ(a[1].position, p1);

    for (int i = 0; i < 300; ++i) {
        const BoxVolume& box = i < 150 ? kSmall : kBig;
        const glm::vec3 p = a[static_cast<std::size_t>(i)].position;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, box.Min())) &&
                    glm::all(glm::lessThanEqual(p, box.Max())))
            << i;
    }

    const auto b = GalaxyVisualManager::StarLayout(1000, kSmall, kBig, {0.5f, 2.0f});
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].scale, b[i].scale);
    }
}

TEST_F(GalaxyVisualManagerTest, BuildsEveryStarUnderTheSmallStarParent) {
    vx::Engine engine;
    // Seed, boxes and model must be set before the frame runs, because the field is built then.
    Constants::CurrentSeed = Constants::GalaxySeed;
    auto* registry = vx::GameObject::Create("Registry")->AddComponent<SceneObjectManager>();
    registry->CreateAnchors();
    registry->StarSmallBounds = kSmall;
    registry->StarBigBounds = kBig;
    auto* field = vx::GameObject::Create("Stars")->AddComponent<GalaxyVisualManager>();
    field->m_starModel = [](vx::Transform* parent) {
        return vx::GameObject::Create("Star", parent);
    };
    engine.RunFrames(1);

    vx::Transform& parent = registry->StarSmallParent->transform();
    // Stars from both boxes hang under this one parent, in layout order.
    ASSERT_EQ(parent.ChildCount(), 300u);
    const auto layout =
        GalaxyVisualManager::StarLayout(1000, kSmall, kBig, field->m_starScaleMinMax);
    EXPECT_EQ(parent.GetChild(299)->Position(), layout[299].position);
    EXPECT_EQ(parent.GetChild(0)->LocalScale(), glm::vec3(layout[0].scale));
}

}  // namespace
