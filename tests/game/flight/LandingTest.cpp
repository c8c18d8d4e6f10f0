// A whole round that lands: late taps carry the rocket into planet range, the nearest planet is
// chosen, and the touchdown becomes a colony that is saved and walks out onto the planet.

#include "engine/physics/Collision.h"
#include "game/solarsystem/Astronaut.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/Vesselship.h"
#include "game/flight/WorldCamera.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/SolarSystem.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

class LandingTest : public FlightScene {
  protected:
    // Every boost tapped late in its window (a Perfect or Insane rank), then waits for the end.
    void FlyLate(int boosts) {
        LaunchAndWaitForWindow();
        for (int i = 0; i < boosts; ++i) {
            TapAtFraction(0.9f);
            Step();
            WaitForPushEnd();
        }
    }
    float touchdownAt = -1;
};

TEST_F(LandingTest, ALateFlightLandsAndTheColonyIsSavedAndWalksOut) {
    auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
    home.AstronautsInShip = 60;
    GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    Build(5);
    ASSERT_EQ(AstronautManager::AstronautsInShip, 60);
    FlyLate(4);
    PlanetManager& pm = *world.planets;
    ASSERT_TRUE(pm.IsWithinPlanetRange()) << "late taps of five pods reach the planets";
    ASSERT_NE(pm.LandingPlanet(), nullptr);
    PlanetObject& planet = *pm.LandingPlanet();
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Landed; }, 30));
    const float touchdown = now;
    EXPECT_EQ(pm.LandingPlanet(), &planet);

    // The colony is stored at once; the game over follows a second later.
    EXPECT_EQ(GameSave::GetPlanetPopulation(planet.Index), 60);
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).Population, 60);
    EXPECT_FALSE(planet.FlagShown());
    ASSERT_TRUE(StepUntil([&] { return !gameOvers.empty(); }, 2));
    EXPECT_EQ(gameOvers.front(), Cause::Landed);
    EXPECT_NEAR(gameOverTimes.front() - touchdown, 1.0f, 0.05f);
    EXPECT_TRUE(planet.FlagShown()) << "a new colony raises its flag a second after touchdown";
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).AstronautsInShip, 0);
    EXPECT_TRUE(planet.m_playerRotationEnabled);
    EXPECT_EQ(world.camera->Target(), &planet.transform());

    // The planet turning under the landed rocket may part and rejoin the contact: that is not a
    // second landing and pays no second bonus.
    const float earned = GameCugtas::TotalLaunchEarnings;
    vx::Collision again;
    again.gameObject = &OperateManager::SpaceshipMaster->Spaceship()->gameObject();
    again.gameObject->SetTag("Spaceship");
    planet.OnCollisionEnter(again);
    Step(90);
    EXPECT_FLOAT_EQ(GameCugtas::TotalLaunchEarnings, earned);
    EXPECT_EQ(gameOvers.size(), 1u);

    // Fifty of the sixty walk out, the last 18.2 s after touchdown, and end standing on the
    // planet's surface.
    StepSeconds(18.5f);
    const auto walkers =
        planet.LocalRotateNode()->gameObject().GetComponentsInChildren<Astronaut>();
    EXPECT_EQ(walkers.size(), 50u);
    StepSeconds(8);
    const float radius = PlanetObject::kModelRadius * planet.transform().LocalScale().x;
    for (Astronaut* a : walkers) {
        EXPECT_FALSE(a->Walking());
        EXPECT_NEAR(glm::distance(a->transform().Position(), planet.transform().Position()), radius,
                    0.1f);
    }
}

TEST_F(LandingTest, AFullRocketTappedLateReachesTheUpperPlanets) {
    Build(10);
    FlyLate(9);
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Landed; }, 40));
    ASSERT_NE(world.planets->LandingPlanet(), nullptr);
    EXPECT_GE(world.planets->LandingPlanet()->Index, 4);
}

}  // namespace
}  // namespace flighttest
