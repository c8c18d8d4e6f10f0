#include <gtest/gtest.h>

#include "game/economy/Economy.h"
#include "game/frame/GameSave.h"
#include "tests/game/support/FreshStore.h"

namespace {

class EconomyTest : public testsupport::FreshStore {
  protected:
    // Makes the current solar system the count-th discovered one, with count discovered in all.
    static void SetProgress(int count) {
        GameSave::SolarSystemData d = GameSave::GetSolarSystemData(993);
        d.DiscoveredSeqIndex = count;
        GameSave::SaveSolarSystemData(993, d);
        GameSave::SaveDiscoveredSolarSystemCount(count);
    }
};

TEST_F(EconomyTest, FieldsAreTheSinglePrecisionDifferences) {
    EXPECT_EQ(Economy::GalaxyLaunchCostOnLastSolarSystem, 599998976.0f);
    EXPECT_EQ(Economy::PodCostOnLastSolarSystem, 7999970.0f);
    EXPECT_EQ(Economy::BoostCoinBonusOnLastSolarSystem, 74995.0f);
}

TEST_F(EconomyTest, HomeSystemPrices) {
    SetProgress(1);
    EXPECT_EQ(Economy::AstronautCost(0), 0.0f);
    EXPECT_EQ(Economy::AstronautCost(1), 1.0f);
    EXPECT_EQ(Economy::AstronautCost(5), 5.0f);
    EXPECT_EQ(Economy::SpaceshipPodCost(5), 60.0f);
    EXPECT_EQ(Economy::SpaceshipPodCost(6), 120.0f);
    EXPECT_EQ(Economy::SpaceshipPodCost(10), 360.0f);
    EXPECT_EQ(Economy::BoostCoinBonus(), 10.0f);
    EXPECT_EQ(Economy::PlanetLandingBonus(), 30.0f);
    EXPECT_EQ(Economy::GalaxyShipLaunchCost(), 1300.0f);
}

TEST_F(EconomyTest, FreshStoreUsesTheHomeDefaults) {
    // Before the home record is written its discovery position reads 0; the galaxy ship uses
    // the discovered count, which defaults to 1.
    EXPECT_EQ(Economy::GalaxyShipLaunchCost(), 1300.0f);
    EXPECT_EQ(Economy::BoostCoinBonus(), 5.0f);
}

TEST_F(EconomyTest, CurvesByDiscoveryPosition) {
    struct Row {
        int count;
        float pod, boost, landing, astronaut, ship;
    };
    const Row rows[] = {
        {2, 260, 10, 30, 4, 4500},
        {3, 890, 25, 50, 8, 16800},
        {10, 42830, 605, 830, 81, 1436600},
        {25, 840930, 9380, 12520, 500, 44596200},
        {50, 8000000, 75000, 100020, 2000, 600000000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        SetProgress(r.count);
        EXPECT_EQ(Economy::SpaceshipPodCost(5), r.pod);
        EXPECT_EQ(Economy::BoostCoinBonus(), r.boost);
        EXPECT_EQ(Economy::PlanetLandingBonus(), r.landing);
        EXPECT_EQ(Economy::AstronautCost(1), r.astronaut);
        EXPECT_EQ(Economy::GalaxyShipLaunchCost(), r.ship);
    }
}

TEST_F(EconomyTest, ExtremeArgumentsDoNotOverflow) {
    // 2^31 would overflow an int product; it wraps instead, like a 32-bit int.
    EXPECT_NO_FATAL_FAILURE(Economy::CurveValue(50, 0, 2, 2000, 1, 0x7FFFFFFF));
    EXPECT_EQ(Economy::CurveValue(50, 5, 3, 74995, 0, 1), 75000.0f);  // step 0 means none
}

}  // namespace
