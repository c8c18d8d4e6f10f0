// The world's automation keys.

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "game/flight/AstronautManager.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/WorldSnapshot.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace {

using WorldSnapshot = flighttest::FlightScene;

// Compares each planet entry with the live object at the same stack position, then checks that
// choosing a landing planet turns its key from null into an index.
TEST_F(WorldSnapshot, PlanetsInStackOrderAndTheLandingPlanetOnceChosen) {
    // Saved before Build so that the new scene picks it up.
    GameSave::SavePlanetPopulation(6, 14);
    Build();
    RegisterWorldSnapshot();
    RegisterWorldSnapshot();  // a second call adds nothing
    nlohmann::json game = vx::Snapshot::TakeGame();
    EXPECT_TRUE(game["landingPlanet"].is_null());
    EXPECT_EQ(game["withinPlanetRange"], false);
    EXPECT_EQ(game["astronautsInShip"], AstronautManager::AstronautsInShip);
    // An assertion that ends the test, because the loop below indexes ten entries on both sides.
    ASSERT_EQ(game["planets"].size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const nlohmann::json& p = game["planets"][std::size_t(i)];
        const PlanetObject& planet = *world.planets->AllPlanets()[std::size_t(i)];
        EXPECT_EQ(p["index"], i);
        EXPECT_FLOAT_EQ(p["position"][1].get<float>(), planet.transform().Position().y);
        EXPECT_FLOAT_EQ(p["scale"].get<float>(), planet.transform().LocalScale().x);
        // Only planet 6 was given colonists, so a population reported under the wrong index fails
        // twice.
        EXPECT_EQ(p["population"], i == 6 ? 14 : 0);
    }
    world.planets->SetLandingPlanet(world.planets->AllPlanets()[4].Get());
    // Needs a new snapshot, as game still holds the values from before the choice.
    EXPECT_EQ(vx::Snapshot::TakeGame()["landingPlanet"], 4);
}

}  // namespace
