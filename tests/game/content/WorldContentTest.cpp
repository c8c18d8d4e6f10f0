// The world's models: every family has enough looks for a stack of ten, every model carries its
// atmosphere colour, and every look draws as a lit, coloured planet.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/Prefab.h"
#include "engine/render/Light.h"
#include "engine/render/PngIO.h"
#include "game/content/PlanetModels.h"
#include "game/solarsystem/PlanetParameters.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

TEST(WorldContent, EveryFamilyGivesTenDifferentPlanetsAndAHomePlanet) {
    vx::Engine engine;
    const auto charts = PlanetModels::PlanetCharts();
    ASSERT_EQ(int(charts.size()), ThemeData::PlanetFamilyCount);
    PlanetModels::RegisterOriginPlanets();
    for (int f = 0; f < ThemeData::PlanetFamilyCount; ++f) {
        const PlanetaryChart& chart = charts[std::size_t(f)];
        EXPECT_TRUE(chart.RandomOrder) << chart.Name;
        EXPECT_GE(chart.Planets.size(), 12u) << chart.Name;
        std::set<const vx::Mesh*> surfaces;
        for (const vx::Prefab& model : chart.Planets) {
            vx::GameObject* go = vx::Instantiate(model);
            ASSERT_NE(go, nullptr);
            EXPECT_NE(go->GetComponent<PlanetParameters>(), nullptr) << chart.Name;
            const auto* surface =
                go->transform().Find("Surface")->gameObject().GetComponent<vx::MeshRenderer>();
            surfaces.insert(surface->mesh.get());
            // A unit sphere give or take its hills: the planet objects scale it.
            EXPECT_NEAR(surface->mesh->Bounds().radius, 1.0f, 0.1f) << chart.Name;
        }
        EXPECT_EQ(surfaces.size(), chart.Planets.size()) << chart.Name << ": every look its own";
        vx::GameObject* home =
            vx::Resources::Instantiate(ThemeData::OriginPlanetResource(ThemeData::PlanetFamily(f)));
        ASSERT_NE(home, nullptr) << chart.Name;
        EXPECT_NE(home->GetComponent<PlanetParameters>(), nullptr);
    }
    for (const auto& list : PlanetModels::DecorationLists()) EXPECT_FALSE(list.Planets.empty());
    for (const vx::Prefab& rock : PlanetModels::AsteroidModels())
        EXPECT_NE(vx::Instantiate(rock)->GetComponent<PlanetParameters>(), nullptr);
}

using WorldContentRender = vx::test::RenderTest;

TEST_F(WorldContentRender, EveryLookDrawsAsALitColouredPlanet) {
    constexpr int kCols = 6;
    vx::Camera* cam = MakeCamera(glm::vec4(0, 0, 0, 1));
    cam->fieldOfView = 40;
    auto* key = vx::GameObject::Create("Key")->AddComponent<vx::Light>();
    key->transform().SetEulerAngles({35, -30, 0});
    const auto charts = PlanetModels::PlanetCharts();
    // Twelve rows of six (two rows a family), seen from the front on the portrait screen.
    std::vector<glm::vec3> centres;
    for (int f = 0; f < int(charts.size()); ++f)
        for (int i = 0; i < 12; ++i) {
            const int row = f * 2 + i / kCols, col = i % kCols;
            const glm::vec3 c(2.3f * (float(col) - 2.5f), 2.3f * (5.5f - float(row)), 42);
            vx::GameObject* go = vx::Instantiate(charts[std::size_t(f)].Planets[std::size_t(i)]);
            go->transform().SetPosition(c);
            centres.push_back(c);
        }
    Draw();
    if (const char* dump = std::getenv("VX_WORLD_GALLERY"))
        vx::WritePng(dump, width, height, pixels.data());
    for (int f = 0; f < int(charts.size()); ++f) {
        std::set<std::tuple<int, int, int>> colours;
        for (int i = 0; i < 12; ++i) {
            const glm::vec3 c = centres[std::size_t(f * 12 + i)];
            // Up and to the left of the centre: the lit side, clear of any ring.
            const vx::test::Rgba px = AtWorld(*cam, c + glm::vec3(-0.35f, 0.35f, -1));
            EXPECT_GT(vx::test::Brightness(px), 60) << charts[std::size_t(f)].Name << " look " << i;
            colours.insert({px.r, px.g, px.b});
        }
        // Looks of a family differ in colour, not only in shape.
        EXPECT_GE(colours.size(), 8u) << charts[std::size_t(f)].Name;
    }
}

}  // namespace
