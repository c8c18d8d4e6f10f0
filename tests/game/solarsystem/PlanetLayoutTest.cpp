// The stack of planets: heights by discovery position, which planets the rocket has passed, the
// landing choice, the model lists, and the population totals after a landing.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/economy/PopulationTargets.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/solarsystem/PlanetLibrary.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/SolarSystem.h"
#include "tests/game/flight/FlightSceneFixture.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace {

using flighttest::FlightScene;

// Each expected height fits 145 + 7 × seqIndex for the lowest planet plus planet × (80 + 5 ×
// seqIndex) above it. At seqIndex 1 that is 152 with steps of 85, so planet 4 stands at 152 + 340
// = 492. At 50 it is 495 with steps of 330, so planet 9 stands at 3465. Later tests reuse the
// seqIndex 1 heights 152 and 917 as literals, so a change to the formula has to be carried there
// too.
TEST(PlanetLayoutRules, HeightsByDiscoveryPosition) {
    struct Row {
        int seqIndex, planet;
        float height;
    };
    const Row rows[] = {{1, 0, 152},  {1, 1, 237},  {1, 4, 492},   {1, 9, 917},
                        {50, 0, 495}, {50, 1, 825}, {50, 9, 3465}, {0, 0, 145}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(PlanetManager::PlanetHeight(r.planet, r.seqIndex), r.height)
            << "discovery " << r.seqIndex << ", planet " << r.planet;
}

// The choice is the nearest planet only when that is the first one. When a later planet is nearer,
// the landing goes one further up, if there is one. With the rocket at 190 the distances are 90,
// 10 and 110, so index 1 is nearest and index 2 is chosen; at 210 above two planets there is
// nothing after index 1, so it stays.
TEST(PlanetLayoutRules, ANearerPlanetHandsTheLandingToTheOneAfterIt) {
    struct Row {
        std::vector<glm::vec3> planets;
        glm::vec3 rocket;
        int chosen;
        const char* why;
    };
    const Row rows[] = {
        {{{0, 100, 0}, {0, 200, 0}, {0, 300, 0}}, {0, 90, 0}, 0, "the first is nearest"},
        {{{0, 100, 0}, {0, 200, 0}, {0, 300, 0}}, {0, 190, 0}, 2, "the second is nearer"},
        {{{0, 100, 0}, {0, 200, 0}}, {0, 210, 0}, 1, "the last planet keeps it"},
        {{{-10, 100, 0}, {10, 100, 0}, {0, 300, 0}}, {0, 100, 0}, 0, "a tie keeps the earlier"},
        {{{0, 100, 0}}, {0, 900, 0}, 0, "a single planet"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PlanetManager::ChooseLandingIndex(r.planets, r.rocket), r.chosen) << r.why;
    // An empty stack gives -1, so the result has to be checked before it is used as an index.
    EXPECT_EQ(PlanetManager::ChooseLandingIndex({}, glm::vec3(0)), -1);
}

class PlanetStack : public FlightScene {
  protected:
    // The next load of the same scene: every object goes, the same builders run again.
    void Reload() {
        // Saved data is not touched here, only objects. Pointers to planets taken before this call
        // must not be used after it, so tests copy out the values they want to compare.
        vx::World::Current().DestroyAllExceptSurvivors();
        {
            vx::BuildScope build;
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            // Both results are assigned again because the old ones refer to the destroyed scene.
            objects = BuildFlightControllers();
            BuildRocket(LaunchPadPosition());
            world = BuildPlanetsAndCamera();
            BuildFlightInterface(objects);
        }
        Step(2);
    }
};

// Checks the freshly built stack first, then lifts the rocket through it. The first half reads
// only what the build left behind; the second half depends on the rocket starting below every
// planet and moving upward.
TEST_F(PlanetStack, TheHomeSystemStacksTenPlanetsAndTheRocketNeverPassesTheLast) {
    Build();
    PlanetManager& pm = *world.planets;
    ASSERT_EQ(pm.AllPlanets().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const PlanetObject& p = *pm.AllPlanets()[std::size_t(i)];
        EXPECT_EQ(p.Index, i);
        EXPECT_FLOAT_EQ(p.transform().Position().y, PlanetManager::PlanetHeight(i, 1));
        EXPECT_NEAR(p.transform().Position().x, 0.0f, 3.0f);
        // The scale is drawn from the planet's own range, so the test asks for bounds and not for
        // a value.
        const float s = p.transform().LocalScale().x;
        EXPECT_GE(s, p.m_scaleMinMax.x);
        EXPECT_LE(s, p.m_scaleMinMax.y);
        EXPECT_FLOAT_EQ(p.FlyByPosition.y, p.transform().Position().y - 12);
        // The fly-by point lies 5 to the left or right of the planet and 12 below it; the absolute
        // value leaves the side open, and the check below compares sides between neighbours.
        EXPECT_NEAR(std::fabs(p.FlyByPosition.x - p.transform().Position().x), 5.0f, 1e-4f);
        if (i > 0) {  // fly-by points alternate sides
            EXPECT_NE(p.FlyByPosition.x > p.transform().Position().x,
                      pm.AllPlanets()[std::size_t(i - 1)]->FlyByPosition.x >
                          pm.AllPlanets()[std::size_t(i - 1)]->transform().Position().x);
        }
    }
    EXPECT_FLOAT_EQ(PlanetManager::LastPlanetHeight, 917);
    EXPECT_FALSE(pm.IsWithinPlanetRange());

    // Carry the rocket up past the planets on the pad (the watch runs in every state but
    // Landing): within range 50 below the first fly-by point, then planet after planet falls
    // behind, but the last one stays.
    SpaceshipMaster& sm = *OperateManager::SpaceshipMaster;
    // Takes the height wanted for the ship but moves the master object, adding the current offset
    // between the two so that the ship itself arrives at y. The frame stepped afterwards lets the
    // watch see the new height before anything is checked.
    const auto moveTo = [&](float y) {
        glm::vec3 p = sm.transform().Position();
        sm.transform().SetPosition(glm::vec3(p.x, y + (p.y - sm.Spaceship()->Position().y), p.z));
        Step();
    };
    // The first fly-by point is at 152 - 12 = 140, so range starts at 90. The ship is put at 89
    // and then 91 to test both sides of that edge, and at 141 to be just past the point itself.
    moveTo(152 - 12 - 50 - 1);
    EXPECT_FALSE(pm.IsWithinPlanetRange());
    moveTo(152 - 12 - 50 + 1);
    EXPECT_TRUE(pm.IsWithinPlanetRange());
    EXPECT_EQ(pm.NextPlanet()->Index, 0);
    moveTo(152 - 12 + 1);
    EXPECT_EQ(pm.NextPlanet()->Index, 1);
    // Fly-by points are 85 apart, so steps of 40 pass at most one planet per frame. The last point
    // is at 905 and the climb goes on to 1980, which shows that planet 9 stays in the list however
    // far it is left behind.
    for (float y = 300; y < 2000; y += 40) moveTo(y);
    ASSERT_EQ(pm.LandablePlanets().size(), 1u);
    EXPECT_EQ(pm.NextPlanet()->Index, 9);
}

// Records places, sizes and model names as plain values, reloads the scene, and compares them
// exactly, without a tolerance, since the same seed has to give the same numbers.
TEST_F(PlanetStack, TheLayoutAndLooksRepeatOnEveryLoadOfTheSameSystem) {
    Build();
    // The model is the planet's look: the copy under its rotate node carries the look's name.
    const auto look = [](const PlanetObject& p) {
        for (vx::Transform* child : p.LocalRotateNode()->Children())
            if (child->gameObject().Name().rfind("Planet", 0) == 0)
                return child->gameObject().Name();
        return std::string();
    };
    std::vector<glm::vec3> first;
    std::vector<std::string> looks;
    for (const auto& p : world.planets->AllPlanets()) {
        // The third component holds the scale, not z, so that one vector compares both place and
        // size.
        first.push_back(glm::vec3(p->transform().Position().x, p->transform().Position().y,
                                  p->transform().LocalScale().x));
        looks.push_back(look(*p));
    }
    EXPECT_EQ(std::set<std::string>(looks.begin(), looks.end()).size(), 10u)
        << "ten different looks from a random-order chart";
    Reload();
    ASSERT_EQ(world.planets->AllPlanets().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const PlanetObject& p = *world.planets->AllPlanets()[i];
        const vx::Transform& t = p.transform();
        EXPECT_EQ(glm::vec3(t.Position().x, t.Position().y, t.LocalScale().x), first[i]) << i;
        EXPECT_EQ(look(p), looks[i]) << i;
    }
}

// A library with one chart of counted models, in the scene on its own.
class PlanetLists : public testsupport::FreshStore {
  protected:
    void SetUp() override {
        FreshStore::SetUp();
        Constants::SaveDefaults();
        Constants::SetSeed(Constants::FirstSeed);
    }
    // The library exists when this returns, but callers run one frame before drawing from it, so
    // that it has started. The model count and the order flag are what the tests vary.
    PlanetLibrary& Make(int models, bool randomOrder) {
        vx::BuildScope build;
        auto* lib = vx::GameObject::Create("Library")->AddComponent<PlanetLibrary>();
        PlanetaryChart chart;
        chart.Name = "Test chart";
        chart.RandomOrder = randomOrder;
        for (int i = 0; i < models; ++i)
            chart.Planets.push_back([i](vx::Transform* parent) {
                return vx::GameObject::Create("Model" + std::to_string(i), parent);
            });
        // Every theme index sees the same chart.
        lib->PlanetLists.assign(6, chart);
        return *lib;
    }
    // The position of the model the library hands out next.
    int Next(const LFSRState& state) {
        vx::GameObject* go = vx::Instantiate(PlanetLibrary::GetNextPlanet(state));
        return go ? std::stoi(go->Name().substr(5)) : -1;
    }
    vx::Engine engine;
};

TEST_F(PlanetLists, ARandomOrderListOfTenGivesEveryModelOnce) {
    Make(10, true);
    engine.Frame(1.0f / 60);
    const LFSRState b(Constants::FirstSeed);
    std::vector<int> seen;
    // Each draw gets its own state derived from the same base, as b itself does not change.
    // Sorting then makes the check independent of the order: a repeated or missing model shifts
    // the sequence away from 0 to 9.
    for (int i = 0; i < 10; ++i) seen.push_back(Next(b.Shuffle(i)));
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seen[std::size_t(i)], i);
}

TEST_F(PlanetLists, AnOrderedListContinuesAndWraps) {
    Make(4, false);
    engine.Frame(1.0f / 60);
    const LFSRState b(7);
    std::vector<int> order;
    // The states differ from draw to draw, yet the order is plain: four models are used up by the
    // first four draws, and draws five and six start over at 0 and 1.
    for (int i = 0; i < 6; ++i) order.push_back(Next(b.Shuffle(i)));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(PlanetLists, AShortRandomListIsReportedAndStillServesTheStack) {
    // Capturing starts before the library is made so that reports from its start are counted.
    testsupport::LogCapture log;
    Make(3, true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("Planet List count less than 10: Test chart"), 6);
    // Ten planets from three models: the list runs out of fresh ones and repeats rather than
    // searching forever.
    const LFSRState b(11);
    for (int i = 0; i < 10; ++i) EXPECT_GE(Next(b.Shuffle(i)), 0);
}

using Population = FlightScene;

TEST_F(Population, ALandingAddsTheAstronautsAboardToThePlanetAndTheSystemRecord) {
    // Stored before the build, because the total of 40 + 5 = 45 is expected as soon as the scene
    // stands.
    GameSave::SavePlanetPopulation(3, 40);
    GameSave::SavePlanetPopulation(7, 5);
    Build();
    EXPECT_EQ(SolarSystem::TotalSolarSystemPopulation, 45);
    AstronautManager::AstronautsInShip = 60;
    world.planets->SetLandingPlanet(world.planets->AllPlanets()[3].Get());
    int changes = 0;
    vx::Subscription sub(SolarSystem::OnPopulationChanged, [&] { ++changes; });
    // The 60 aboard are added to planet 3, giving 40 + 60 = 100, and to the system, giving 45 + 60
    // = 105, both in memory and in the stored record.
    world.solarSystem->SaveNewPopulationData();
    EXPECT_EQ(GameSave::GetPlanetPopulation(3), 100);
    EXPECT_EQ(SolarSystem::TotalSolarSystemPopulation, 105);
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).Population, 105);
    world.solarSystem->OnLand();
    // Counted over saving and landing together, so the two calls may notify only once between
    // them.
    EXPECT_EQ(changes, 1);
}

TEST_F(Population, ReachingTheNextRankTargetLevelsUpWhileSystemsRemainUndiscovered) {
    Build();
    const int target = PopulationTargets::PopulationTarget();
    ASSERT_GT(target, 0);
    int levelUps = 0;
    vx::Subscription sub(SolarSystem::OnLevelUp, [&] { ++levelUps; });
    // The rank follows the stored totals of the systems' records.
    const auto setTotal = [](int population) {
        auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.Population = population;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    };
    // One short of the target must not level up, while meeting it exactly must.
    setTotal(target - 1);
    world.solarSystem->UpdatePopulationCount();
    EXPECT_EQ(levelUps, 0);
    setTotal(target);
    world.solarSystem->UpdatePopulationCount();
    EXPECT_EQ(levelUps, 1);
    EXPECT_GT(PopulationTargets::PopulationTarget(), target) << "the rank rose";
    // With every system found the rank still rises but there is nothing to level up to.
    const int discovered = GalaxySolarSystemManager::DiscoveredSolarSystems;
    // This count is static and outlives the scene, so it is put back before the last check and
    // later tests see the old value.
    GalaxySolarSystemManager::DiscoveredSolarSystems = Constants::SolarSystemCount;
    setTotal(PopulationTargets::PopulationTarget());
    world.solarSystem->UpdatePopulationCount();
    GalaxySolarSystemManager::DiscoveredSolarSystems = discovered;
    EXPECT_EQ(levelUps, 1);
}

// No landing planet is set, so the 12 aboard have nowhere to go and both the planets and the
// system record stay at 0.
TEST_F(Population, SavingWithoutALandingPlanetChangesNothing) {
    Build();
    AstronautManager::AstronautsInShip = 12;
    world.solarSystem->SaveNewPopulationData();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GameSave::GetPlanetPopulation(i), 0);
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).Population, 0);
}

}  // namespace
