/*
 * Checks how the player's progress is kept as single values in a key-value store. Tests write
 * through GameSave and look at the raw keys through Save, or plant raw values and read them back
 * through GameSave, so both the key names and the rules applied on reading are pinned. A solar
 * system's record is spread over keys composed from its index, while a planet's population is
 * keyed by the running seed as well. Totals are summed over a fixed set of indices, and two events
 * report scores and populations to listeners.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace {

using GameSaveTest = testsupport::FreshStore;

TEST_F(GameSaveTest, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(GameSave::GetCoinCount(), 0.0f);
    EXPECT_EQ(GameSave::GetBestScore(), 0);
    // The default of -1 keeps a record that was never set apart from one at altitude 0.
    EXPECT_EQ(GameSave::GetHighscoreAltitude(), -1.0f);
    EXPECT_EQ(GameSave::GetDeadAstronauts(), 0);
    EXPECT_EQ(GameSave::GetDiscoveredSolarSystemCount(), 1);
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), 993);
    EXPECT_EQ(GameSave::GetYear(), 2022);
    EXPECT_EQ(GameSave::GetDoubleIncomeSecondsLeft(), 0);
    EXPECT_EQ(GameSave::GetVoyagerIncomeSecondsLeft(), 0);
    EXPECT_EQ(GameSave::GetCapsulesIndex(), 0);
    EXPECT_FALSE(GameSave::IsCapsuleFound(3));
    EXPECT_FALSE(GameSave::IsNotificationsEnabled());
    EXPECT_FALSE(GameSave::HasHospitalNewSignShown());
    EXPECT_EQ(GameSave::GetPlanetPopulation(0), 0);
    EXPECT_EQ(GameSave::GetTotalPopulation(), 0);

    // An unwritten record, and reading it writes nothing.
    const GameSave::SolarSystemData fresh = GameSave::GetSolarSystemData(12);
    // Index 12 was never saved, so each field falls back to its own default; 2022 and 5 are the
    // ones that are not empty or zero. A getter that stored these defaults would make the key
    // check below fail.
    EXPECT_EQ(fresh, GameSave::SolarSystemData("", 0, 0, 2022, 0, 5, 0, 0));
    EXPECT_FALSE(Save::HasKey("SolarSystem12PodCount"));
}

// The keys are spelled out because they are the save format: under a renamed key, values already
// stored would no longer be found. The astronaut calls add up, 3 and then 4 giving 7, and the
// flags are stored as the integer 1.
TEST_F(GameSaveTest, ValuesLandUnderTheirKeys) {
    GameSave::SaveCoinCount(9.01f);
    GameSave::AddDeadAstronauts(3);
    GameSave::AddDeadAstronauts(4);
    GameSave::SaveCapsuleFound(6);
    GameSave::SetNotificationsEnabled(true);
    GameSave::SetHospitalNewSignShown();
    GameSave::SaveCapsuleIndex(2);
    EXPECT_EQ(Save::GetFloat("CoinCount", 0), 9.01f);
    EXPECT_EQ(Save::GetInt("DeadAstronauts", 0), 7);
    EXPECT_EQ(Save::GetInt("CapsuleFound-6", 0), 1);
    EXPECT_EQ(Save::GetInt("NotificationsEnabled", 0), 1);
    EXPECT_EQ(Save::GetInt("HospitalNewSignShown", 0), 1);
    EXPECT_EQ(Save::GetInt("CapsuleIndex", 0), 2);
    EXPECT_TRUE(GameSave::IsCapsuleFound(6));
    EXPECT_FALSE(GameSave::IsCapsuleFound(5));
}

// The year is 2022 plus the launches divided by ten, rounded down: 19 launches give 2023 and 20
// give 2024.
TEST_F(GameSaveTest, YearAdvancesEveryTenLaunches) {
    const std::pair<int, int> cases[] = {{0, 2022}, {9, 2022}, {10, 2023}, {19, 2023}, {20, 2024}};
    for (auto [launches, year] : cases) {
        Save::SetInt("LaunchCount", launches);
        EXPECT_EQ(GameSave::GetYear(), year) << launches;
    }
    // One launch short of the step, so a single OnLaunch must raise the stored count to reach
    // 2023.
    Save::SetInt("LaunchCount", 9);
    GameSave::OnLaunch();
    EXPECT_EQ(GameSave::GetYear(), 2023);
}

TEST_F(GameSaveTest, RecordsUseComposedKeysAndTheirOwnIndexAsID) {
    // The parts are joined without separators: system index, field name, and for a planet its own
    // number at the end.
    EXPECT_EQ(GameSave::SolarSystemKey(993, "Population"), "SolarSystem993Population");
    EXPECT_EQ(GameSave::PlanetPopulationKey(993, 3), "SolarSystem993PlanetPopulation3");

    const GameSave::SolarSystemData data("Vega", 3, 4, 2030, 120, 7, 9, 1);
    GameSave::SaveSolarSystemData(7, data);
    EXPECT_EQ(Save::GetInt("SolarSystem7ID", -1), 7);
    EXPECT_EQ(Save::GetString("SolarSystem7Name"), "Vega");
    EXPECT_EQ(Save::GetInt("SolarSystem7DiscoveredSeqIndex", 0), 4);
    EXPECT_EQ(Save::GetInt("SolarSystem7AstronautsInShip", 0), 9);
    GameSave::SolarSystemData expected = data;
    // Saving under index 7 replaces the ID the record came with, so the expected copy gets it too;
    // the other fields must come back unchanged.
    expected.ID = 7;
    EXPECT_EQ(GameSave::GetSolarSystemData(7), expected);
    EXPECT_EQ(GameSave::GetDiscoveredSeqIndex(7), 4);
}

TEST_F(GameSaveTest, PlanetPopulationsAreKeyedByTheRunningSeed) {
    std::vector<long long> reported;
    const auto id = GameSave::OnHighestPopulationReport.Add(
        [&](long long total) { reported.push_back(total); });

    GameSave::SolarSystemData home = GameSave::GetSolarSystemData(993);
    home.Population = 100;
    GameSave::SaveSolarSystemData(993, home);

    Constants::CurrentSeed = 993;
    GameSave::SavePlanetPopulation(3, 25);
    Constants::CurrentSeed = 4;
    // The same planet number under another seed must go to a key of its own. The getter takes no
    // seed, so it reads under the one set last, 4, and finds 11 rather than 25.
    GameSave::SavePlanetPopulation(3, 11);
    EXPECT_EQ(Save::GetInt("SolarSystem993PlanetPopulation3", 0), 25);
    EXPECT_EQ(Save::GetInt("SolarSystem4PlanetPopulation3", 0), 11);
    EXPECT_EQ(GameSave::GetPlanetPopulation(3), 11);
    // Each planet save reports once, and saving the home record reports nothing. The total is
    // summed from the system records, so it stays at 100 and leaves out the planets' 25 and 11.
    EXPECT_EQ(reported, (std::vector<long long>{100, 100}));
    // The listener holds a reference to the local vector, so it has to go before the vector does.
    GameSave::OnHighestPopulationReport.Remove(id);
}

TEST_F(GameSaveTest, TotalPopulationAndAllRecordsCoverZeroToFiftyAndHome) {
    for (int index : {0, 25, 50, 51, 993}) {
        GameSave::SolarSystemData d;
        // One more than the index, so that system 0 adds something too and a skipped system shows
        // in the sum. The total is 1072, without the 52 stored for index 51.
        d.Population = index + 1;
        d.Name = "S" + std::to_string(index);
        GameSave::SaveSolarSystemData(index, d);
    }
    // 51 is outside the schema's range of indices.
    EXPECT_EQ(GameSave::GetTotalPopulation(), 1 + 26 + 51 + 994);

    const auto all = GameSave::GetAllSolarSystemsData();
    // Indices 0 to 50 fill the first 51 places and the home system follows, so it sits at position
    // 51 and not at its own index.
    ASSERT_EQ(all.size(), 52u);
    EXPECT_EQ(all[0].Name, "S0");
    EXPECT_EQ(all[50].Name, "S50");
    EXPECT_EQ(all[51].Name, "S993");
    EXPECT_EQ(all[51].ID, 993);
}

TEST_F(GameSaveTest, PeopleCountsFromASaveToolReadInsideTheirRange) {
    struct Row {
        int stored, read;
    };
    // Negative means nobody; the top bound keeps the sums over every system inside 32 bits.
    const Row rows[] = {
        {-100, 0}, {0, 0}, {1000, 1000}, {1'000'000, 1'000'000}, {2147483647, 1'000'000}};
    for (const Row& r : rows) {
        // Planted past GameSave, because the range is applied on reading: -100 reads as 0 and
        // 2147483647 as 1000000.
        Save::SetInt("SolarSystem7Population", r.stored);
        Save::SetInt("SolarSystem7AstronautsInShip", r.stored);
        // The planet getter composes its key from the running seed, so this row holds only while
        // CurrentSeed is 0.
        Save::SetInt("SolarSystem0PlanetPopulation2", r.stored);
        const auto d = GameSave::GetSolarSystemData(7);
        EXPECT_EQ(d.Population, r.read) << r.stored;
        EXPECT_EQ(d.AstronautsInShip, r.read) << r.stored;
        EXPECT_EQ(GameSave::GetPlanetPopulation(2), r.read) << r.stored;
    }
    // Every system at the most a save may hold still sums without overflow.
    for (int i = 0; i <= 50; ++i)
        Save::SetInt("SolarSystem" + std::to_string(i) + "Population", 2147483647);
    Save::SetInt("SolarSystem993Population", 2147483647);
    // 52 systems at a million each make 52000000. Without the bound, the second system would
    // already overflow an int.
    EXPECT_EQ(GameSave::GetTotalPopulation(), 52 * 1'000'000);
}

TEST_F(GameSaveTest, ABalanceMoreThanACoinBelowZeroReadsAsNone) {
    // The cut is at -1, which itself reads as 0, while -0.5 is kept. Small debts are real
    // balances: the wallet rounds up, so paying 10 out of 9.01 leaves -0.99.
    const std::pair<float, float> cases[] = {
        {-500.0f, 0.0f}, {-1.0f, 0.0f}, {-0.5f, -0.5f}, {0.0f, 0.0f}, {12.25f, 12.25f}};
    for (auto [stored, read] : cases) {
        GameSave::SaveCoinCount(stored);
        EXPECT_EQ(GameSave::GetCoinCount(), read) << stored;
    }
}

TEST_F(GameSaveTest, ABalanceBeyondWhatTheCounterShowsReadsAsTheLargestItShowsAndIsLogged) {
    testsupport::LogCapture log;
    constexpr float kLargest = 999e12f;  // "999T"
    // The largest value itself and anything below it come back unchanged; infinity and 1e30 are
    // cut down to it.
    const std::pair<float, float> cases[] = {{std::numeric_limits<float>::infinity(), kLargest},
                                             {1e30f, kLargest},
                                             {kLargest, kLargest},
                                             {5e14f, 5e14f}};
    for (auto [stored, read] : cases) {
        GameSave::SaveCoinCount(stored);
        EXPECT_EQ(GameSave::GetCoinCount(), read) << stored;
    }
    int warnings = 0;
    for (const auto& line : log.lines)
        warnings += line.find("beyond what can be shown") != std::string::npos ? 1 : 0;
    // Two of the four balances lie beyond the limit, yet one warning is expected in all, so it is
    // not repeated for every such read.
    EXPECT_EQ(warnings, 1);
}

TEST_F(GameSaveTest, BestScoreKeepsTheAltitudeOfAStrictlyHigherScoreAndReportsEveryScore) {
    std::vector<long long> reported;
    const auto id =
        GameSave::OnHighestAltitudeReport.Add([&](long long s) { reported.push_back(s); });

    GameSave::SaveBestScore(100, 250.5f);
    EXPECT_EQ(GameSave::GetBestScore(), 100);
    EXPECT_EQ(GameSave::GetHighscoreAltitude(), 250.5f);

    GameSave::SaveBestScore(100, 999.0f);  // equal: nothing stored
    GameSave::SaveBestScore(40, 999.0f);   // lower: nothing stored
    EXPECT_EQ(GameSave::GetBestScore(), 100);
    EXPECT_EQ(GameSave::GetHighscoreAltitude(), 250.5f);

    // One point more is enough, and the altitude is replaced together with the score. The 999
    // above was not taken, although it was higher, because its scores did not beat 100.
    GameSave::SaveBestScore(101, 300.0f);
    EXPECT_EQ(GameSave::GetHighscoreAltitude(), 300.0f);
    // One report per call, in order, with the score passed in and not the best one: 40 appears
    // although 100 stays the best. The event carries scores, whatever its name says.
    EXPECT_EQ(reported, (std::vector<long long>{100, 100, 40, 101}));
    GameSave::OnHighestAltitudeReport.Remove(id);
}

}  // namespace
