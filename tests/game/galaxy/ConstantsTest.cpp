/*
 * Checks the seed that selects the running system, the defaults written for the home system, and
 * the ranges of the random draws. Setting a seed changes static state and, except for the
 * galaxy's, the saved index as well, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "game/frame/Constants.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace {

using ConstantsTest = testsupport::FreshStore;

TEST_F(ConstantsTest, SetSeedRemembersSolarSystemsButNeverTheGalaxy) {
    testsupport::LogCapture log;
    Constants::SetSeed(7);
    EXPECT_EQ(Constants::CurrentSeed, 7);
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), 7);
    EXPECT_EQ(log.Count("Seed set to: 7"), 1);

    Constants::SetSeed(Constants::GalaxySeed);
    EXPECT_EQ(Constants::CurrentSeed, 1000);
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), 7);

    // Zero is logged, yet it is still stored as the current index.
    Constants::SetSeed(0);
    EXPECT_EQ(log.Count("Seed is zero!"), 1);
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), 0);
}

TEST_F(ConstantsTest, SaveDefaultsDiscoversTheHomeSystemAndKeepsItsOtherFields) {
    GameSave::SolarSystemData home = GameSave::GetSolarSystemData(993);
    home.Population = 42;
    home.FoundingYear = 1999;
    home.Name = "Sun";
    GameSave::SaveSolarSystemData(993, home);

    // The year goes from 1999 back to 2022, while the name and the 42 people survive, so the
    // stored record has to be read before it is written.
    Constants::SaveDefaults();
    const GameSave::SolarSystemData d = GameSave::GetSolarSystemData(993);
    EXPECT_EQ(d.DiscoveredSeqIndex, 1);
    EXPECT_EQ(d.FoundingYear, 2022);
    EXPECT_EQ(d.Status, GameSave::SolarSystemData::Discovered);
    EXPECT_EQ(d.ID, 993);
    EXPECT_EQ(d.Population, 42);
    EXPECT_EQ(d.Name, "Sun");
}

TEST_F(ConstantsTest, TrueRandomDrawsStayInTheirRanges) {
    // A fixed seed makes the 500 draws repeatable.
    Constants::TrueRandom::Seed(99);
    for (int i = 0; i < 500; ++i) {
        const float f = Constants::GetTrueRandomFloat(-3.0f, 25.0f);
        EXPECT_GE(f, -3.0f);
        EXPECT_LT(f, 25.0f);
        // Four decimals of resolution.
        EXPECT_NEAR(f * 10000.0, std::round(f * 10000.0), 0.05);
        const int k = Constants::GetTrueRandomInt(0, 4);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 4);
        // The sign may be flipped, so the range is checked on the magnitude.
        const float m = std::fabs(Constants::GetTrueRandomFloatWithInvert(2.0f, 5.0f));
        EXPECT_GE(m, 2.0f);
        EXPECT_LT(m, 5.0f);
    }
    // With equal bounds the half-open range is empty, and the bound itself is returned.
    EXPECT_EQ(Constants::GetTrueRandomInt(3, 3), 3);
    EXPECT_EQ(Constants::GetTrueRandomFloat(0.5f, 0.5f), 0.5f);
}

}  // namespace
