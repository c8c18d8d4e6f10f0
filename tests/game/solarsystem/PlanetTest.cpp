// One planet of the stack: its colony as stored, its repeatable dressing, the player's drag.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/solarsystem/Astronaut.h"
#include "game/flight/MainInputButton.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace {

using flighttest::FlightScene;

// The rows sit on both sides of each threshold: factories step up at 1, 10, 35, 100 and 200, and
// smog at 35, 100 and 200. Negative populations count as none, and 1000 gives no more than 200
// does.
TEST(PlanetRules, FactoryAndSmogStagesFollowThePopulation) {
    struct Row {
        int population, factories, smog;
    };
    const Row rows[] = {{-3, 0, 0},  {0, 0, 0},   {1, 1, 0},   {9, 1, 0},
                        {10, 2, 0},  {34, 2, 0},  {35, 3, 1},  {99, 3, 1},
                        {100, 4, 2}, {199, 4, 2}, {200, 5, 3}, {1000, 5, 3}};
    for (const Row& r : rows)
        EXPECT_EQ(PlanetObject::StagesFor(r.population), glm::ivec2(r.factories, r.smog))
            << "population " << r.population;
}

class PlanetColony : public FlightScene {
  protected:
    PlanetObject& Planet(int i) { return *world.planets->AllPlanets()[std::size_t(i)]; }
    // Counts the stages whose own active flag is set; empty slots are skipped and parents are not
    // asked.
    static int Shown(const std::vector<vx::Ref<vx::GameObject>>& stages) {
        int n = 0;
        for (const auto& s : stages) n += s && s->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(PlanetColony, AStoredColonyShowsItsPeopleStagesAndFlag) {
    // Saved before the build so that the planets find their colonies when they are set up.
    GameSave::SavePlanetPopulation(2, 1000);
    GameSave::SavePlanetPopulation(4, 35);
    Build();
    struct Row {
        int planet, astronauts, factories, smog;
        bool flag;
    };
    // Populations 1000 and 35 both show 25 astronauts, so the figures do not follow the count one
    // to one, while the stages still differ: 5 and 3 against 3 and 1.
    const Row rows[] = {{2, 25, 5, 3, true}, {4, 25, 3, 1, true}, {0, 0, 0, 0, false}};
    for (const Row& r : rows) {
        PlanetObject& p = Planet(r.planet);
        const auto people = p.LocalRotateNode()->gameObject().GetComponentsInChildren<Astronaut>();
        EXPECT_EQ(int(people.size()), r.astronauts) << "planet " << r.planet;
        EXPECT_EQ(Shown(p.m_factoryLevels), r.factories) << "planet " << r.planet;
        EXPECT_EQ(Shown(p.m_cloudLevels), r.smog) << "planet " << r.planet;
        EXPECT_EQ(p.FlagShown(), r.flag) << "planet " << r.planet;
        EXPECT_FALSE(p.PlanetCollider()->Enabled()) << "colliders wait for the last pod";
        // The colonists stand on the surface, idle.
        const glm::vec3 c = p.transform().Position();
        // The model's radius grows with the planet's scale, so the expected distance from the
        // centre is worked out per planet.
        const float radius = PlanetObject::kModelRadius * p.transform().LocalScale().x;
        for (Astronaut* a : people) {
            EXPECT_NEAR(glm::distance(a->transform().Position(), c), radius, 0.05f);
            EXPECT_FALSE(a->Walking());
        }
    }
}

TEST_F(PlanetColony, ADragTurnsThePlanetOnlyAfterALandingOnIt) {
    Build();
    PlanetObject& p = Planet(1);
    const glm::quat before = p.m_playerRotateNode->transform().Rotation();
    // Sent before any landing, so the rotation must stay exactly as it was.
    MainInputButton::OnDrag(glm::vec2(40, -25));
    EXPECT_EQ(p.m_playerRotateNode->transform().Rotation(), before);

    // The planet has to be chosen before OnLanded, which then lets it follow drags. The second
    // drag is purely horizontal to keep the turn about a single axis.
    world.planets->SetLandingPlanet(&p);
    world.planets->OnLanded();
    MainInputButton::OnDrag(glm::vec2(40, 0));
    // 40 px × 0.2 = 8 degrees about the world's y axis.
    const glm::quat turn = p.m_playerRotateNode->transform().Rotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 8.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(glm::axis(turn).y), 1.0f, 1e-4f);
    // Other planets stay put.
    EXPECT_FALSE(Planet(2).m_playerRotationEnabled);
}

TEST_F(PlanetColony, EveryPlanetSpinsSlowlyAndNothingMovesIt) {
    Build();
    for (const auto& ref : world.planets->AllPlanets()) {
        const glm::vec3 w = ref->Body()->AngularVelocity();
        // Axis parts of 0.5..1 times 5..10, over one fixed step of 0.02 s: 0.05..0.2 rad/s.
        for (int k = 0; k < 3; ++k) {
            // Each axis may spin either way, so sizes are compared, with a little slack at both
            // ends for rounding.
            EXPECT_GE(std::fabs(w[k]), 0.049f) << ref->Index;
            EXPECT_LE(std::fabs(w[k]), 0.2f * 1.0001f) << ref->Index;
        }
    }
    const glm::vec3 p = world.planets->AllPlanets()[0]->transform().Position();
    // Two seconds of physics must leave the position exactly equal, so the spin may not bring any
    // drift with it.
    StepSeconds(2);
    EXPECT_EQ(world.planets->AllPlanets()[0]->transform().Position(), p);
}

}  // namespace
