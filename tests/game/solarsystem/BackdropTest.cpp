// The backdrop of a solar system: built from the system's seed, the same on every load (counts
// and places), stars recycled upward as the camera climbs (not during the first-launch
// tutorial), and the sky and fog tinted by the camera's height along the theme's gradient.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneObjectManager.h"
#include "game/frame/Constants.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/RocketBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "game/solarsystem/BackgroundColors.h"
#include "game/solarsystem/BackgroundGlowObject.h"
#include "game/solarsystem/BackgroundStarObject.h"
#include "game/solarsystem/DecorationPlanetObject.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/support/TutorialDone.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One load of the solar-system scene's world, kept for as long as the test looks at it.
struct Load {
    vx::Engine engine;
    vx::PhysicsWorld physics;

    explicit Load(int seed) {
        Constants::SetSeed(seed);
        engine.AddSubsystem(&physics);
        {
            vx::BuildScope build;
            vx::GameObject::Create("SceneObjectManager")
                ->AddComponent<SceneObjectManager>()
                ->CreateAnchors();
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            BuildFlightControllers();
            BuildRocket(LaunchPadPosition());
            BuildPlanetsAndCamera();
        }
        Step(3);  // the backdrop is built one frame after its manager starts
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Positions of the children of one of the registry's parents, in order.
    static std::vector<glm::vec3> Under(const vx::Ref<vx::GameObject>& parent) {
        std::vector<glm::vec3> out;
        if (parent)
            for (vx::Transform* c : parent->transform().Children()) out.push_back(c->Position());
        return out;
    }
    int Planets(DecorationPlanetObject::Type type) const {
        int n = 0;
        for (auto* d : vx::GameObject::FindObjectsOfType<DecorationPlanetObject>())
            n += d->m_type == type ? 1 : 0;
        return n;
    }
};

struct Case {
    int seed;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "seed " << c.seed; }

struct BackdropTest : ::testing::TestWithParam<Case> {
    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        vx::Log::SetConsole(false);
        testsupport::MarkTutorialDone();
        Constants::SaveDefaults();
        TutorialManager::FirstLaunchTime = false;
    }
    void TearDown() override {
        TutorialManager::FirstLaunchTime = false;
        vx::Log::SetConsole(true);
    }
};

TEST_P(BackdropTest, IsSeededRepeatableRecycledAndTintedByHeight) {
    const int seed = GetParam().seed;
    std::vector<glm::vec3> smallStars, bigStars, glows;
    int background = 0, asteroids = 0;
    {
        Load first(seed);
        SceneObjectManager* reg = SceneObjectManager::Instance();
        ASSERT_NE(reg, nullptr);
        smallStars = Load::Under(reg->StarSmallParent);
        bigStars = Load::Under(reg->StarBigParent);
        glows = Load::Under(reg->GlowParent);
        background = first.Planets(DecorationPlanetObject::Type::Background);
        asteroids = first.Planets(DecorationPlanetObject::Type::Asteroid);
    }
    EXPECT_GE(background, 4);
    EXPECT_LE(background, 5);
    EXPECT_GE(asteroids, 50);
    EXPECT_LE(asteroids, 99);
    EXPECT_GE(smallStars.size(), 100u);
    EXPECT_LE(smallStars.size(), 149u);
    EXPECT_GE(bigStars.size(), 10u);
    EXPECT_LE(bigStars.size(), 24u);
    ASSERT_EQ(glows.size(), 70u);
    EXPECT_FLOAT_EQ(glows.front().y, -50.0f);
    for (const glm::vec3& g : glows) EXPECT_LE(g.y, -50.0f + 69 * 30.0f);

    // A second load of the same system: the same counts, the stars and glows at the same places.
    Load second(seed);
    SceneObjectManager* reg = SceneObjectManager::Instance();
    EXPECT_EQ(second.Planets(DecorationPlanetObject::Type::Background), background);
    EXPECT_EQ(second.Planets(DecorationPlanetObject::Type::Asteroid), asteroids);
    EXPECT_EQ(Load::Under(reg->StarSmallParent), smallStars);
    EXPECT_EQ(Load::Under(reg->StarBigParent), bigStars);
    EXPECT_EQ(Load::Under(reg->GlowParent), glows);

    // Where the game is drawn, the sky and the fog follow the camera's height, the top of the
    // sky that of the view's top.
    WorldCamera* cam = WorldCamera::Instance();
    ASSERT_NE(cam, nullptr);
    cam->m_debugStop = true;  // held where the test puts it
    cam->SetPosition(glm::vec3(0, PlanetManager::LastPlanetHeight * 0.5f, WorldCamera::kFlightDepth));
    vx::Renderer::SetDrawing(true);
    second.Step(1);
    vx::Renderer::SetDrawing(false);
    const float t = cam->NormalizedWorldPosition();
    EXPECT_NEAR(t, 0.5f, 0.01f);
    const glm::vec4 bg = BackgroundColors::GetBGColorByIndex(t);
    EXPECT_EQ(cam->Camera()->backgroundColor, bg);
    EXPECT_EQ(cam->Camera()->backgroundTopColor,
              BackgroundColors::GetBGColorByIndex(cam->NormalizedViewTop()));
    EXPECT_GT(cam->NormalizedViewTop(), t);
    EXPECT_EQ(vx::RenderSettings::fogColor,
              glm::vec3(bg) * 0.5f * BackgroundColors::Theme.FogColorMultiplier);

    // Stars left below the view are moved up by their pooling offset within half a second, but
    // not while the first-launch tutorial runs.
    auto lowest = [&] {
        std::vector<glm::vec3> now = Load::Under(reg->StarSmallParent);
        return std::min_element(now.begin(), now.end(),
                                [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; })
            ->y;
    };
    const float before = lowest();
    TutorialManager::FirstLaunchTime = true;
    second.Step(40);
    EXPECT_EQ(lowest(), before);
    TutorialManager::FirstLaunchTime = false;
    second.Step(40);
    EXPECT_GT(lowest(), before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BackdropTest,
                         ::testing::Values(Case{Constants::FirstSeed}, Case{1}, Case{37}));

}  // namespace
