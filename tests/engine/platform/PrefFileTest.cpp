// The file store: persistence, damaged files, a second game on the same data dir, and the table
// shared with save tools outside the game.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/PrefStore.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::LogCatcher;
using test::TempDir;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on its own connection, as a save tool would.
void External(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 1000);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::vector<std::string> ExternalRows(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            if (c) row += '|';
            row += t ? t : "NULL";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    const std::regex name(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (auto& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
    return out;
}

class PrefFile : public ::testing::Test {
public:
    fs::path File() const { return dir.Path() / "prefs.sqlite3"; }
    PrefStore::OpenResult Open() { return PrefStore::OpenFile(File()); }

    // A real store with enough rows to span several pages, closed cleanly.
    void MakeRealStore() {
        auto opened = Open();
        for (int i = 0; i < 600; ++i)
            opened.store->SetString("SolarSystem" + std::to_string(i) + "Name",
                                    std::string(40, 'x'));
    }

    LogCatcher log;
    TempDir dir;
};

TEST_F(PrefFile, ValuesAndKindsSurviveReopening) {
    {
        auto opened = Open();
        EXPECT_TRUE(opened.error.empty());
        EXPECT_FALSE(opened.lockedByOther);
        opened.store->SetInt("BestScore", 1);
        opened.store->SetInt("BestScore", 1234);  // a new value of the same kind
        opened.store->SetInt("CoinCount", 7);
        opened.store->SetFloat("CoinCount", 99.75f);  // and one of another kind
        opened.store->SetString("SuspendTimeStamp", "12/23/25, 9:13:54\u202fAM");
        opened.store->SetInt("gone", 1);
        opened.store->DeleteKey("gone");
    }
    auto reopened = Open();
    EXPECT_TRUE(reopened.error.empty());
    EXPECT_EQ(reopened.store->GetInt("BestScore"), 1234);
    EXPECT_EQ(reopened.store->GetFloat("CoinCount"), 99.75f);
    EXPECT_EQ(reopened.store->GetString("SuspendTimeStamp"), "12/23/25, 9:13:54\u202fAM");
    EXPECT_EQ(reopened.store->GetString("BestScore", "d"), "d");
    EXPECT_FALSE(reopened.store->HasKey("gone"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefFile, DamagedFilesAreMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        std::function<void(PrefFile&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes with a stray WAL",
         [](PrefFile& t) {
             std::string junk;
             for (int i = 0; i < 300; ++i) junk += "this is not a database ";
             WriteBytes(t.File(), junk);
             WriteBytes(t.File().string() + "-wal", "stray journal");
         }},
        {"truncated to half",
         [](PrefFile& t) {
             t.MakeRealStore();
             fs::resize_file(t.File(), fs::file_size(t.File()) / 2);
         }},
        {"a page scribbled over",
         [](PrefFile& t) {
             t.MakeRealStore();
             std::string bytes = ReadBytes(t.File());
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xA5';
             WriteBytes(t.File(), bytes);
         }},
        {"a prefs table of another shape",
         [](PrefFile& t) {
             External(t.File(),
                      "CREATE TABLE prefs (id INTEGER PRIMARY KEY, blob BLOB);"
                      "INSERT INTO prefs (blob) VALUES (x'00');");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
        log.errors.clear();
        c.damage(*this);
        const std::string original = ReadBytes(File());

        auto opened = Open();
        EXPECT_FALSE(opened.error.empty());
        EXPECT_FALSE(opened.lockedByOther);
        EXPECT_EQ(log.errors.size(), 1u);
        const auto copies = DamagedCopies(dir.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(opened.error.find(copies[0].string()), std::string::npos) << opened.error;
        // Moved byte for byte, never deleted or "repaired" on the way.
        EXPECT_TRUE(ReadBytes(copies[0]) == original);

        // The fresh store is a real file store: what it saves is there after reopening.
        opened.store->SetInt("fresh", 5);
        EXPECT_TRUE(opened.store->LastWriteOk());
        opened.store.reset();
        auto again = Open();
        EXPECT_TRUE(again.error.empty()) << again.error;
        EXPECT_EQ(again.store->GetInt("fresh"), 5);
        EXPECT_FALSE(again.store->HasKey("SolarSystem1Name"));
    }
}

TEST_F(PrefFile, AStrayJournalTravelsWithTheDamagedFileAndTwoDamagesKeepBothCopies) {
    // Pinned, so both damages fall in the same second and must not share one name.
    Clock::SetFixed(std::chrono::system_clock::from_time_t(1766481234));
    for (int round = 0; round < 2; ++round) {
        WriteBytes(File(), std::string(8192, 'z') + std::to_string(round));
        WriteBytes(File().string() + "-wal", "journal " + std::to_string(round));
        auto opened = Open();
        EXPECT_FALSE(opened.error.empty());
    }
    Clock::SetFixed(std::nullopt);
    auto copies = DamagedCopies(dir.Path());
    ASSERT_EQ(copies.size(), 2u);
    std::sort(copies.begin(), copies.end());
    EXPECT_TRUE(ReadBytes(copies[0]) == std::string(8192, 'z') + "0");
    EXPECT_TRUE(ReadBytes(copies[1]) == std::string(8192, 'z') + "1");
    EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "journal 0");
    EXPECT_EQ(ReadBytes(copies[1].string() + "-wal"), "journal 1");
}

TEST_F(PrefFile, ASecondProcessIsToldAndCannotTouchTheFirstOnesSave) {
    auto first = Open();
    first.store->SetInt("Population", 4200);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child reports through its exit code only; gtest must not run on in it.
        auto second = PrefStore::OpenFile(File());
        int code = 0;
        if (!second.lockedByOther) code |= 1;
        if (second.error.find("Another Vornaxis is running with this data dir") ==
            std::string::npos)
            code |= 2;
        if (!second.store) code |= 4;
        if (second.store) {
            if (second.store->HasKey("Population")) code |= 8;  // never reads the file either
            second.store->SetInt("Population", 1);
            second.store->DeleteAll();
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);

    EXPECT_EQ(first.store->GetInt("Population"), 4200);
    first.store->SetInt("Population", 4300);
    EXPECT_TRUE(first.store->LastWriteOk());
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());

    // Closing the first store frees the data dir for the next game.
    first.store.reset();
    auto next = Open();
    EXPECT_FALSE(next.lockedByOther);
    EXPECT_EQ(next.store->GetInt("Population"), 4300);
}

TEST_F(PrefFile, SaveToolsShareTheTableBothWays) {
    // A tool may create the file before the game ever runs.
    External(File(),
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
             "('int','float','string')), value NOT NULL);"
             "INSERT INTO prefs VALUES ('CoinCount', 'float', 12.5), ('Whole', 'float', 3);");
    auto opened = Open();
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    PrefStore& store = *opened.store;
    EXPECT_EQ(store.GetFloat("CoinCount"), 12.5f);
    EXPECT_EQ(store.GetFloat("Whole"), 3.0f);

    // Written by the tool while the game runs: read at once, nothing is cached.
    External(File(),
             "INSERT INTO prefs VALUES ('BestScore', 'int', 77), ('Name', 'string', 'Sun'),"
             "('Odd', 'int', 'abc'), ('Huge', 'int', 4294967296);");
    EXPECT_EQ(store.GetInt("BestScore"), 77);
    EXPECT_EQ(store.GetString("Name"), "Sun");
    EXPECT_EQ(store.GetInt("Odd", -1), -1);
    EXPECT_EQ(store.GetInt("Huge", -1), -1);  // not squeezed into 32 bits

    // What the game writes is committed before the call returns, with the kinds a tool expects.
    store.SetInt("i", 5);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "text");
    EXPECT_EQ(
        ExternalRows(File(),
                     "SELECT key, kind, typeof(value), value FROM prefs "
                     "WHERE key IN ('i','f','s') ORDER BY key"),
        (std::vector<std::string>{"f|float|real|0.5", "i|int|integer|5", "s|string|text|text"}));
    EXPECT_EQ(ExternalRows(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_TRUE(log.errors.empty());
}

// A save tool holding the file's write lock: the store's writes fail as they would on a full
// disk or a read-only folder, while reads go on.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &m_db);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { Release(); }
    void Release() {
        if (!m_db) return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

TEST_F(PrefFile, WritesTheFileRefusesAreHeldReadBackInOrderAndStoredLater) {
    auto opened = Open();
    PrefStore& store = *opened.store;
    store.SetInt("a", 1);
    store.SetString("s", "kept until deleted");
    {
        WriteLockHolder tool(File());
        store.SetInt("a", 2);  // waits for the tool a moment, then holds the write
        EXPECT_FALSE(store.LastWriteOk());
        EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::Other);
        store.DeleteKey("s");
        store.SetFloat("f", 1.5f);
        for (int i = 0; i < 50; ++i) store.SetInt("coins", i);  // one line, not fifty
        EXPECT_EQ(store.GetInt("a"), 2);
        EXPECT_FALSE(store.HasKey("s"));
        EXPECT_EQ(store.GetFloat("f"), 1.5f);
        EXPECT_EQ(store.GetInt("coins"), 49);
        EXPECT_EQ(store.PendingCount(), 4u);
        EXPECT_EQ(log.errors.size(), 1u);
        // The retries during play, every couple of seconds, never wait for the tool: a frame
        // that writes must not stall.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        const auto before = std::chrono::steady_clock::now();
        store.SetInt("coins", 50);
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
        EXPECT_FALSE(store.FlushPending());
        tool.Release();
        EXPECT_TRUE(store.FlushPending());
    }
    EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::None);
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(ExternalRows(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a|2", "coins|50", "f|1.5"}));

    // Everything deleted while the file was locked, then one write: only that one remains, and
    // the store's last try when it closes stores it.
    {
        WriteLockHolder tool(File());
        store.DeleteAll();
        store.SetInt("b", 3);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 3);
    }
    opened.store.reset();
    EXPECT_EQ(ExternalRows(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"b|3"}));
}

TEST_F(PrefFile, ABatchStoresItsWritesWhenItEndsAndLooksForToolChangesOncePerBatch) {
    auto opened = Open();
    PrefStore& store = *opened.store;
    store.SetInt("coins", 1);
    External(File(), "INSERT INTO prefs VALUES ('tool', 'int', 1)");

    store.BeginBatch();
    store.BeginBatch();  // nested: only the outer end stores
    store.SetInt("coins", 2);
    store.SetString("name", "Sun");
    store.DeleteKey("coins");
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(store.GetInt("coins"), 3);  // the batch's own writes are read at once
    EXPECT_EQ(store.GetInt("tool"), 1);   // and what a tool stored before the batch's first read
    External(File(), "UPDATE prefs SET value = 2 WHERE key = 'tool'");
    EXPECT_EQ(store.GetInt("tool"), 1);  // a tool's change during the batch: at the next one
    store.EndBatch();
    EXPECT_EQ(ExternalRows(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|1", "tool|2"}));
    EXPECT_EQ(store.PendingCount(), 2u);
    store.EndBatch();
    store.EndBatch();  // an end without a begin does nothing
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(ExternalRows(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|3", "name|Sun", "tool|2"}));

    store.BeginBatch();
    EXPECT_EQ(store.GetInt("tool"), 2);
    // A tool's change to a key the batch also writes: the game's value is the one stored.
    store.SetInt("tool", 5);
    External(File(), "UPDATE prefs SET value = 9 WHERE key = 'tool'");
    store.EndBatch();
    EXPECT_EQ(store.GetInt("tool"), 5);
    EXPECT_EQ(ExternalRows(File(), "SELECT value FROM prefs WHERE key = 'tool'"),
              std::vector<std::string>{"5"});
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefFile, ABatchTheFileRefusesIsHeldAndRetriedWithoutWaiting) {
    auto opened = Open();
    PrefStore& store = *opened.store;
    {
        WriteLockHolder tool(File());
        store.BeginBatch();
        store.SetInt("a", 1);
        store.EndBatch();  // waits for the tool a moment, then holds the writes
        EXPECT_FALSE(store.LastWriteOk());
        EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::Other);
        EXPECT_EQ(store.PendingCount(), 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        store.BeginBatch();
        store.SetInt("b", 2);
        EXPECT_FALSE(store.LastWriteOk());
        const auto before = std::chrono::steady_clock::now();
        store.EndBatch();  // the retry during play never waits
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_EQ(store.PendingCount(), 2u);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // Once the tool lets go, the next retry stores them, with no new write needed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    store.BeginBatch();
    store.EndBatch();
    EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::None);
    EXPECT_EQ(ExternalRows(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a|1", "b|2"}));
}

TEST_F(PrefFile, AChangeTheFileRefusesForGoodLosesOnlyItselfNotTheRestOfItsBatch) {
    auto opened = Open();
    PrefStore& store = *opened.store;
    store.SetInt("bad", 1);
    // A save tool's trigger that refuses one key: a failure no retry can mend.
    External(File(),
             "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'bad' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.BeginBatch();
    store.SetInt("before", 1);
    store.SetInt("bad", 2);
    store.SetInt("zafter", 3);
    store.EndBatch();
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::None);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"bad\""), std::string::npos) << log.errors[0];
    EXPECT_EQ(store.GetInt("bad"), 1);  // reads follow the file again
    EXPECT_EQ(ExternalRows(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"bad|1", "before|1", "zafter|3"}));
}

TEST_F(PrefFile, AKilledGameKeepsEveryBatchThatEnded) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto opened = PrefStore::OpenFile(File());
        PrefStore& store = *opened.store;
        for (int frame = 1; frame <= 50; ++frame) {
            store.BeginBatch();
            store.SetInt("frame", frame);
            store.SetString("stamp", "frame " + std::to_string(frame));
            if (frame == 50) raise(SIGKILL);  // in the middle of a batch
            store.EndBatch();
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto opened = Open();
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    EXPECT_EQ(opened.store->GetInt("frame"), 49);
    EXPECT_EQ(opened.store->GetString("stamp"), "frame 49");
}

TEST_F(PrefFile, ALongSessionSeesEveryToolChangeAndKeepsItsLogShort) {
    auto opened = Open();
    PrefStore& store = *opened.store;
    // Frames that read and write, with a tool's commit now and then right after the game's
    // own commit, which the store must not take for its own; then only the game writes, so
    // only its own commits can keep the log short.
    for (int frame = 1; frame <= 2500; ++frame) {
        store.BeginBatch();
        ASSERT_EQ(store.GetInt("tool"), std::min((frame - 1) / 7 * 7, 700)) << "frame " << frame;
        store.SetInt("frame", frame);
        store.EndBatch();
        if (frame % 7 == 0 && frame <= 700) {
            const std::string sql = "INSERT INTO prefs VALUES ('tool', 'int', " +
                                    std::to_string(frame) +
                                    ") ON CONFLICT (key) DO UPDATE SET value = excluded.value";
            External(File(), sql.c_str());
        }
    }
    EXPECT_EQ(ExternalRows(File(), "SELECT value FROM prefs WHERE key = 'frame'"),
              std::vector<std::string>{"2500"});
    // The log is folded back into the file as it grows, as SQLite does by itself.
    const auto pageSize = std::stoul(ExternalRows(File(), "PRAGMA page_size").at(0));
    EXPECT_LT(fs::file_size(File().string() + "-wal"), 1100 * (pageSize + 24));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefFile, AToolsChangeIsSeenThoughATableBesideWasWrittenMeanwhile) {
    auto opened = Open();
    PrefStore& store = *opened.store;
    sqlite3* beside = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &beside), SQLITE_OK);
    sqlite3_busy_timeout(beside, 1000);
    sqlite3* elsewhere = nullptr;  // a connection to another file
    ASSERT_EQ(sqlite3_open((dir.Path() / "other.sqlite3").c_str(), &elsewhere), SQLITE_OK);
    for (sqlite3* db : {beside, elsewhere})
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE beside (n)", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection's commit as the achievements store makes it, with a tool's commit
    // at `toolAt`: 0 none, 1 just after that commit, 2 before it began; to `file`.
    auto writeBeside = [&](int toolAt, const fs::path& file, int value) {
        sqlite3* db = file == File() ? beside : elsewhere;
        EXPECT_EQ(store.GetInt("tool", -1), store.GetInt("tool", -1));  // an answer to start from
        const std::string tool = "INSERT INTO prefs VALUES ('tool', 'int', " +
                                 std::to_string(value) +
                                 ") ON CONFLICT (key) DO UPDATE SET value = excluded.value";
        if (toolAt == 2) External(File(), tool.c_str());
        ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.TableBesideWriting(file);
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO beside VALUES (1); COMMIT", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        if (toolAt == 1) External(File(), tool.c_str());
        store.TableBesideCommitted(true);
    };
    const struct {
        int toolAt;
        fs::path file;
    } cases[] = {{1, File()}, {2, File()}, {1, dir.Path() / "other.sqlite3"}, {0, File()}};
    int value = 0;
    for (const auto& c : cases) {
        writeBeside(c.toolAt, c.file, ++value);
        const int expected = c.toolAt ? value : value - 1;
        EXPECT_EQ(store.GetInt("tool", -1), expected) << "tool at " << c.toolAt << " " << c.file;
        store.BeginBatch();  // and at a frame's first read
        EXPECT_EQ(store.GetInt("tool", -1), expected);
        store.EndBatch();
    }
    sqlite3_close(beside);
    sqlite3_close(elsewhere);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefFile, ASaveThatCanOnlyBeReadOpensReadOnlyAndIsWrittenOnceItCan) {
    // A folder name with the characters file URIs give a meaning to: read-only opening must
    // still find this file and no other.
    const fs::path folder = dir.Path() / "a ?mode=rwc#%41 b";
    const fs::path file = folder / "prefs.sqlite3";
    {
        auto opened = PrefStore::OpenFile(file);
        opened.store->SetFloat("CoinCount", 5000.0f);
    }
    // Root ignores permission bits; the immutable attribute binds even root. On the folder too,
    // so not even SQLite's side files can be made there.
    const std::string paths = "'" + file.string() + "' '" + folder.string() + "'";
    if (std::system(("chattr +i " + paths + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable attribute on this file system";
    struct Unlock {
        std::string paths;
        ~Unlock() { (void)std::system(("chattr -i " + paths + " 2>/dev/null").c_str()); }
    } unlock{paths};

    auto opened = PrefStore::OpenFile(file);
    PrefStore& store = *opened.store;
    EXPECT_NE(opened.error.find("can be read but not written"), std::string::npos) << opened.error;
    EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::ReadOnly);
    EXPECT_EQ(store.GetFloat("CoinCount"), 5000.0f);  // the player's progress, not a new game
    store.SetFloat("CoinCount", 5006.0f);
    EXPECT_EQ(store.GetFloat("CoinCount"), 5006.0f);
    EXPECT_FALSE(store.FlushPending());

    ASSERT_EQ(std::system(("chattr -i " + paths).c_str()), 0);
    EXPECT_EQ(ExternalRows(file, "SELECT value FROM prefs"), std::vector<std::string>{"5000.0"});
    EXPECT_TRUE(store.FlushPending());
    EXPECT_EQ(store.Problem(), PrefStore::WriteProblem::None);
    store.SetInt("later", 1);
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(ExternalRows(file, "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"CoinCount|5006.0", "later|1"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(PrefFile, AValueStoredUnderAnotherKindIsReportedOnceWithoutFloodingTheLog) {
    auto opened = Open();
    External(File(), ("INSERT INTO prefs VALUES ('CoinCount', 'string', '" +
                      std::string(100000, '9') + "')").c_str());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(opened.store->GetFloat("CoinCount", 7.0f), 7.0f);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"CoinCount\" is stored as \"string\", not float"),
              std::string::npos)
        << log.warnings[0];
    EXPECT_LT(log.warnings[0].size(), 300u);
}

TEST_F(PrefFile, AnUnusablePlaceFallsBackToMemoryAndSaysSo) {
    WriteBytes(dir.Path() / "not-a-folder", "x");
    auto opened = PrefStore::OpenFile(dir.Path() / "not-a-folder" / "prefs.sqlite3");
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_FALSE(opened.lockedByOther);
    EXPECT_EQ(opened.store->Problem(), PrefStore::WriteProblem::MemoryOnly);  // shown on screen
    opened.store->SetInt("k", 1);
    EXPECT_EQ(opened.store->GetInt("k"), 1);
    EXPECT_EQ(ReadBytes(dir.Path() / "not-a-folder"), "x");
}

}  // namespace
}  // namespace vx
