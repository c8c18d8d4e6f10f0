// The astronauts aboard: the top-up at round start, the explosion that flings them out, and the
// count cleared at every game over.

#include <ostream>

#include "engine/physics/Rigidbody.h"
#include "game/solarsystem/Astronaut.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/Vesselship.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/solarsystem/SolarSystem.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

// Adds access to the astronaut count in the save. That count is separate from
// AstronautManager::AstronautsInShip, the live one, and the tests compare the two.
class AstronautTest : public FlightScene {
  protected:
    // Changes the saved record alone. To start a round with n astronauts, call it before Build.
    void Aboard(int n) {
        auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.AstronautsInShip = n;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    }
    static int SavedAboard() {
        return GameSave::GetSolarSystemData(Constants::FirstSeed).AstronautsInShip;
    }
};

// One starting situation and the live count expected once the round is built; the sentence in why
// doubles as the test's name and failure message.
struct TopUpCase {
    bool landedOnce;
    int aboard, population, expected;
    const char* why;
};

// Test names show the case's sentence; printed raw they would show the pointer's bytes, which
// change every build and so rename the CTest entries.
void PrintTo(const TopUpCase& c, std::ostream* os) {
    *os << c.why;
}

class RoundStartTopUp : public AstronautTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(RoundStartTopUp, NeedsALandingAnEmptyShipAndRoomInTheSystem) {
    const TopUpCase& r = GetParam();
    Save::SetBool(SaveKeys::HasLandedOnce, r.landedOnce);
    // A population of 1000 counts as full. At 999 the ship still gets its whole twenty, not just
    // the one that would fit.
    GameSave::SavePlanetPopulation(0, r.population);
    Aboard(r.aboard);
    Build();
    EXPECT_EQ(AstronautManager::AstronautsInShip, r.expected) << r.why;
    // After a top-up the two counts differ: the live one is 20 while the save still says 0.
    EXPECT_EQ(SavedAboard(), r.aboard) << "the top-up is not saved: " << r.why;
    // Figures are created for at most a hundred astronauts, however many are aboard.
    EXPECT_EQ(int(AstronautManager::AstronautObjects.size()), std::min(r.expected, 100)) << r.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundStartTopUp,
    ::testing::Values(TopUpCase{false, 0, 0, 0, "a first flight starts empty"},
                      TopUpCase{true, 0, 0, 20, "after a landing an empty ship gets twenty"},
                      TopUpCase{true, 7, 0, 7, "a ship with astronauts keeps them"},
                      TopUpCase{true, 0, 1000, 0, "a full system gets none"},
                      TopUpCase{true, 0, 999, 20, "one short of full still tops up"}));

TEST_F(AstronautTest, AnExplosionFlingsAtMostAHundredFiguresAndCountsEveryoneDead) {
    Aboard(150);
    Build();
    ASSERT_EQ(AstronautManager::AstronautsInShip, 150);
    ASSERT_EQ(AstronautManager::AstronautObjects.size(), 100u);
    // Three earlier deaths show that the explosion adds to the stored total: 3 + 150 = 153,
    // counting also the fifty who have no figure.
    GameSave::AddDeadAstronauts(3);
    for (const auto& a : AstronautManager::AstronautObjects)
        ASSERT_FALSE(a->gameObject().ActiveSelf());

    LaunchAndWaitForWindow();
    // No tap follows the opening of the window, so it runs out and the ship explodes.
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Exploded; }, 4));
    // Taken as soon as the explosion is seen, before the steps below let the figures fly, so it
    // can serve as their starting point.
    const glm::vec3 blast = OperateManager::SpaceshipMaster->Spaceship()->Position();
    EXPECT_EQ(GameSave::GetDeadAstronauts(), 153);
    Step(30);
    const glm::vec3 camera = world.camera->transform().Position();
    int flying = 0;
    for (const auto& ref : AstronautManager::AstronautObjects) {
        Astronaut& a = *ref;
        if (!a.gameObject().ActiveSelf()) continue;
        ++flying;
        const glm::vec3 p = a.transform().Position();
        // They burst out mostly towards the viewer.
        EXPECT_LT(glm::distance(p, camera), glm::distance(blast, camera)) << "figure " << flying;
    }
    // Guards the loop above, which skips inactive figures and would pass without comparing
    // anything if none had been flung out.
    EXPECT_EQ(flying, 100);
    // The fifty beyond the hundredth stay hidden.
    EXPECT_EQ(int(vx::GameObject::FindObjectsOfType<Astronaut>().size()), 100);
}

TEST_F(AstronautTest, EveryGameOverClearsTheSavedAstronautsAboard) {
    Build();
    for (Cause cause : {Cause::Landed, Cause::Exploded, Cause::StayedInSpace}) {
        // Refilled for each cause, because the previous game over has already cleared the count
        // and the next check would otherwise pass by itself.
        Aboard(33);
        GameCugtas::OnGameOver(cause, false);
        EXPECT_EQ(SavedAboard(), 0) << int(cause);
    }
}

}  // namespace
}  // namespace flighttest
