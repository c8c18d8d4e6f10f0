// The local achievements and leaderboards in the save file: first unlock times, report counts
// and best values, kept across reopening, beside a preference table they never touch, and a
// damaged table of theirs moved aside without losing the preferences.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/platform/PrefStore.h"
#include "game/services/SocialStore.h"
#include "tests/engine/platform/PlatformFixture.h"
#include "tests/game/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

struct SocialStoreTest : ::testing::Test {
    // Runs SQL on the file through a connection of its own, as a save tool would.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
    }
    std::string One(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0) ? sqlite3_column_text(st, 0)
                                                                          : (const unsigned char*)"");
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // A folder of this run's own: another run of these tests at the same time has its own too.
    const vx::test::TempDir scratch;
    const fs::path dir = scratch.Path();
    const fs::path file = dir / "prefs.sqlite3";
};

TEST_F(SocialStoreTest, FirstUnlockTimeStaysReportsCountAndBestsOnlyRiseAcrossReopening) {
    {
        auto store = SocialStore::OpenFile(file);
        ASSERT_TRUE(store->InFile());
        EXPECT_TRUE(store->ReportAchievement("Insane", 1000));
        EXPECT_FALSE(store->ReportAchievement("Insane", 2000));  // met again: reported, not new
        EXPECT_TRUE(store->SubmitScore("HighestAltitude", 500));
        EXPECT_FALSE(store->SubmitScore("HighestAltitude", 499));
        EXPECT_FALSE(store->SubmitScore("HighestAltitude", 500));
        EXPECT_TRUE(store->SubmitScore("DeadAstronauts", 0));
    }
    auto store = SocialStore::OpenFile(file);
    const SocialStore::Achievement a = store->GetAchievement("Insane");
    EXPECT_EQ(a.unlockedAt, 1000);
    EXPECT_EQ(a.reports, 2);
    EXPECT_FALSE(store->GetAchievement("Gold").unlockedAt);
    EXPECT_EQ(store->Best("HighestAltitude"), 500);
    EXPECT_EQ(store->Best("DeadAstronauts"), 0);
    EXPECT_FALSE(store->Best("HighestPopulation"));
    EXPECT_TRUE(store->SubmitScore("HighestAltitude", 501));
    EXPECT_EQ(store->Best("HighestAltitude"), 501);
}

TEST_F(SocialStoreTest, IdsAreBoundNotSpliced) {
    auto store = SocialStore::OpenFile(file);
    const std::string hostile = "x'); DROP TABLE prefs; --";
    EXPECT_TRUE(store->ReportAchievement(hostile, 5));
    EXPECT_EQ(store->GetAchievement(hostile).reports, 1);
    EXPECT_EQ(One("SELECT count(*) FROM social WHERE id = 'x''); DROP TABLE prefs; --'"), "1");
}

// The store keeps its statements between calls: each read must still see what another
// connection wrote since, and a write must leave no read open that holds the file back.
TEST_F(SocialStoreTest, EachCallSeesTheFileAsItIsNow) {
    auto store = SocialStore::OpenFile(file);
    store->ReportAchievement("Gold", 7);
    store->SubmitScore("HighestPopulation", 1234);
    EXPECT_EQ(store->GetAchievement("Gold").reports, 1);
    EXPECT_EQ(store->Best("HighestPopulation"), 1234);
    Sql("UPDATE social SET reports = 5 WHERE id = 'Gold'; "
        "UPDATE social SET best = 9000 WHERE id = 'HighestPopulation'");
    EXPECT_EQ(store->GetAchievement("Gold").reports, 5);
    EXPECT_EQ(store->Best("HighestPopulation"), 9000);
    EXPECT_FALSE(store->SubmitScore("HighestPopulation", 5000));
    Sql("DELETE FROM social; PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(One("PRAGMA wal_checkpoint(TRUNCATE)"), "0");  // not busy: no read left open
    EXPECT_FALSE(store->GetAchievement("Gold").unlockedAt);
    EXPECT_TRUE(store->ReportAchievement("Gold", 8));
    EXPECT_EQ(store->GetAchievement("Gold").unlockedAt, 8);
    {
        // A snapshot's reads share one read of the file, which ends with them.
        const SocialStore::ReadingTogether reading(*store);
        EXPECT_EQ(store->GetAchievement("Gold").reports, 1);
        EXPECT_FALSE(store->Best("HighestPopulation"));
    }
    EXPECT_EQ(One("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    EXPECT_FALSE(store->ReportAchievement("Gold", 9));  // stored before the call returns
    EXPECT_EQ(One("SELECT reports || ' ' || unlocked_at FROM social WHERE id = 'Gold'"), "2 8");
}

TEST_F(SocialStoreTest, SharesTheSaveFileAndLeavesThePreferencesAlone) {
    auto opened = vx::PrefStore::OpenFile(file);
    opened.store->SetInt("BestScore", 42);
    {
        auto store = SocialStore::OpenFile(file);
        store->ReportAchievement("Gold", 7);
        store->SubmitScore("HighestPopulation", 1234);
        opened.store->SetString("Name", "after");  // both connections write the same file
        store->Clear();
        store->ReportAchievement("Colonizer", 8);
    }
    EXPECT_EQ(opened.store->GetInt("BestScore"), 42);
    EXPECT_EQ(opened.store->GetString("Name"), "after");
    opened.store.reset();
    EXPECT_EQ(One("SELECT count(*) FROM prefs"), "2");
    EXPECT_EQ(One("SELECT group_concat(id) FROM social"), "Colonizer");
}

TEST_F(SocialStoreTest, ADamagedTableIsMovedAsideLoggedAndAFreshOneStarted) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"another shape", "CREATE TABLE social (name TEXT, points REAL)"},
        {"a text where a count belongs",
         "CREATE TABLE social (kind TEXT, id TEXT, unlocked_at INTEGER, reports INTEGER, best INTEGER);"
         "INSERT INTO social VALUES ('achievement', 'Insane', 5, 'many', NULL)"},
        {"a kind of its own",
         "CREATE TABLE social (kind TEXT, id TEXT, unlocked_at INTEGER, reports INTEGER, best INTEGER);"
         "INSERT INTO social VALUES ('trophy', 'Insane', 5, 1, NULL)"},
        {"a float as a time",
         "CREATE TABLE social (kind TEXT, id TEXT, unlocked_at INTEGER, reports INTEGER, best INTEGER);"
         "INSERT INTO social VALUES ('achievement', 'Insane', 5.5, 1, NULL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            auto prefs = vx::PrefStore::OpenFile(file);
            prefs.store->SetInt("CoinCount", 99);
        }
        Sql(c.sql);
        testsupport::LogCapture log;
        std::string error;
        auto store = SocialStore::OpenFile(file, &error);
        EXPECT_TRUE(store->InFile());
        EXPECT_NE(error.find("was damaged"), std::string::npos) << error;
        EXPECT_EQ(log.Count(error), 1);
        EXPECT_TRUE(store->ReportAchievement("Insane", 9));  // fresh records
        EXPECT_EQ(store->GetAchievement("Insane").reports, 1);
        store.reset();
        EXPECT_EQ(One("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'social_damaged_%'"), "1");
        auto prefs = vx::PrefStore::OpenFile(file);
        EXPECT_EQ(prefs.store->GetInt("CoinCount"), 99);
    }
}

TEST_F(SocialStoreTest, AFileThatCannotBeUsedKeepsTheRecordsInMemoryWithOneLine) {
    fs::create_directories(file);  // a folder where the file should be
    testsupport::LogCapture log;
    std::string error;
    auto store = SocialStore::OpenFile(file, &error);
    EXPECT_FALSE(store->InFile());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(store->ReportAchievement("Gold", 1));
    EXPECT_FALSE(store->ReportAchievement("Gold", 2));
}

}  // namespace
