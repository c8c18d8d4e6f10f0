/*
 * Keeps achievement and leaderboard records in one SQLite table and answers from it, with no copy
 * of the records in the class. Opening checks an existing table, sets a damaged one aside and then
 * creates a fresh one, or falls back to a database in memory. Reports and scores put their change
 * between BeginWrite and EndWrite, which commit or roll back and tell the preference store about
 * it. All of this shares one connection, so a transaction begun by one method also covers the
 * statements of the others until it ends.
 */
#include "game/services/SocialStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"

namespace {

// The game's own preference connection may hold a write for a moment.
constexpr int kBusyTimeoutMs = 1000;

// The primary key over kind and id is what the ON CONFLICT clauses of the report and the score
// rely on; without it they would not prepare.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS social ("
    "kind TEXT NOT NULL CHECK (kind IN ('achievement','leaderboard')), "
    "id TEXT NOT NULL, "
    "unlocked_at INTEGER, "
    "reports INTEGER NOT NULL DEFAULT 0, "
    "best INTEGER, "
    "PRIMARY KEY (kind, id))";

// In the order of kCreateTable: Problem compares them by position, so a column added there must be
// added here too, or the store's own table counts as damaged.
constexpr const char* kColumns[] = {"kind", "id", "unlocked_at", "reports", "best"};

// One prepared statement with bound values, finalised on every path. A kept one (prepared at
// its first use and held by the store) is reset and unbound instead, so no read stays open on
// it between calls.
class Statement {
public:
    // A failed prepare leaves a null statement: binding then does nothing and Step gives
    // SQLITE_ERROR, so callers need to check just the step's result.
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    // Takes the store's slot by reference and fills it at the first use. After a failed prepare
    // the slot is null again, so the next call tries anew.
    Statement(sqlite3* db, sqlite3_stmt*& kept, const char* sql) : m_db(db), m_kept(true) {
        if (!kept && sqlite3_prepare_v2(db, sql, -1, &kept, nullptr) != SQLITE_OK) {
            sqlite3_finalize(kept);
            kept = nullptr;
        }
        m_stmt = kept;
    }
    ~Statement() {
        if (!m_kept) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_stmt != nullptr; }
    Statement& Text(int i, std::string_view s) {
        // SQLITE_TRANSIENT has SQLite copy the bytes, so the view need not outlive the call, and
        // the explicit length means it needs no terminating zero.
        if (m_stmt) sqlite3_bind_text(m_stmt, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int i, std::int64_t v) {
        if (m_stmt) sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    int Step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    sqlite3_stmt* get() { return m_stmt; }
    // The message belongs to the connection's latest call, so it has to be read before another
    // statement runs.
    std::string Error() const { return sqlite3_errmsg(m_db); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_kept = false;
};

std::string StampNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(vx::Clock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &local);
    return buf;
}

bool TableExists(sqlite3* db, const std::string& name) {
    Statement s(db, "SELECT 1 FROM sqlite_schema WHERE name = ?1");
    return s.Text(1, name).Step() == SQLITE_ROW;
}

// What is wrong with an existing social table, or nothing.
std::optional<std::string> Problem(sqlite3* db) {
    Statement type(db, "SELECT type FROM sqlite_schema WHERE name = 'social'");
    if (type.Step() != SQLITE_ROW) return std::nullopt;  // none yet: created below
    const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(type.get(), 0));
    // OpenFile looks for the words "not a table" in this text to decide whether to drop a view, so
    // the two must change together.
    if (t != "table") return "\"social\" is a " + t + ", not a table";

    Statement info(db, "SELECT name FROM pragma_table_info('social') ORDER BY cid");
    std::size_t n = 0;
    bool same = true;
    while (info.Step() == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
        // The range test comes before the array access: a sixth column arrives with n = 5 and
        // makes same false instead of reading past the end. Names are compared without regard to
        // case, as SQLite does.
        same = same && n < std::size(kColumns) && sqlite3_stricmp(name, kColumns[n]) == 0;
        ++n;
    }
    // The count catches missing columns: a table with just kind and id keeps same true but ends
    // with n = 2.
    if (!same || n != std::size(kColumns))
        return std::string("the table has another shape than (kind, id, unlocked_at, reports, best)");

    // SQLite's declared column types do not stop text from being stored in an INTEGER column, so
    // the values themselves have to be checked.
    Statement bad(db,
                  "SELECT count(*) FROM social WHERE kind NOT IN ('achievement','leaderboard') "
                  "OR typeof(id) != 'text' OR typeof(reports) != 'integer' "
                  "OR typeof(unlocked_at) NOT IN ('integer','null') "
                  "OR typeof(best) NOT IN ('integer','null')");
    if (bad.Step() != SQLITE_ROW) return "cannot be read: " + bad.Error();
    const auto rows = sqlite3_column_int64(bad.get(), 0);
    if (rows > 0) return std::to_string(rows) + " record(s) hold values of the wrong kind";
    return std::nullopt;
}

// SQLite can hand back a connection even when opening fails; it carries the error message and
// still has to be closed. On success the caller owns the connection.
sqlite3* OpenDb(const char* name, int flags, std::string* why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name, &db, flags, nullptr) != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

}  // namespace

SocialStore::SocialStore(sqlite3* db, bool inFile) : m_db(db), m_inFile(inFile) {}

SocialStore::~SocialStore() {
    // A statement left unfinalised would keep the connection alive after sqlite3_close_v2. Slots
    // never used are null, which sqlite3_finalize ignores.
    for (sqlite3_stmt* kept : m_kept) sqlite3_finalize(kept);
    sqlite3_close_v2(m_db);
}

bool SocialStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    vx::Log::Error(std::string("Achievements store: ") + (message ? message : "failed"));
    sqlite3_free(message);
    return false;
}

// The records vanish with the store. Passing false for inFile keeps BeginWrite and EndWrite from
// telling the preference store about writes that do not touch its file.
std::unique_ptr<SocialStore> SocialStore::InMemory() {
    std::string why;
    sqlite3* db = OpenDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
    std::unique_ptr<SocialStore> store(new SocialStore(db, false));
    store->Exec(kCreateTable);
    return store;
}

std::unique_ptr<SocialStore> SocialStore::OpenFile(const std::filesystem::path& file,
                                                   std::string* error) {
    // Each failure below ends here, which is how the caller gets a store even when the file is
    // unusable. A store already opened on the file is closed as OpenFile returns.
    auto fallback = [&](const std::string& why) {
        const std::string line = "The achievements in " + file.string() + " cannot be used (" +
                                 why + "); this run keeps them in memory only.";
        vx::Log::Error(line);
        if (error) *error = line;
        return InMemory();
    };
    std::string why;
    sqlite3* db = OpenDb(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
    if (!db) return fallback(why);
    std::unique_ptr<SocialStore> store(new SocialStore(db, true));
    store->m_file = file;
    // As the preference table: WAL commits survive a killed game; only a power cut may cost the
    // last moments.
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);

    // Has to run before the table is created, because CREATE TABLE IF NOT EXISTS would silently
    // accept a damaged table of the same name.
    if (auto problem = Problem(db)) {
        // Moved aside inside the same file, as a damaged save is: nothing is deleted, and the
        // preference table beside it is left as it is.
        std::string aside = "social_damaged_" + StampNow();
        // A second damaged table within the same second gets the suffix _2, the next one _3, until
        // the name is free.
        for (int n = 2; TableExists(db, aside); ++n) aside = "social_damaged_" + StampNow() + "_" + std::to_string(n);
        const std::string rename = "ALTER TABLE social RENAME TO \"" + aside + "\"";
        const std::string drop = "DROP VIEW IF EXISTS social";
        bool moved = sqlite3_exec(db, rename.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // ALTER TABLE cannot rename a view, so a view of this name is dropped instead; it holds no
        // rows of its own.
        if (!moved && problem->find("not a table") != std::string::npos)
            moved = sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!moved) return fallback(*problem + ", and it cannot be moved aside: " + sqlite3_errmsg(db));
        const std::string line = "The achievements table in " + file.string() + " was damaged (" +
                                 *problem + "); it was moved to the table " + aside +
                                 " and fresh records were started.";
        vx::Log::Error(line);
        if (error) *error = line;
    }
    if (!store->Exec(kCreateTable)) return fallback("the table cannot be created");
    return store;
}

// The temporary Statement is reset when the return expression ends, so the slot is ready for its
// next use. Suits statements that finish in one step.
int SocialStore::StepKept(Kept which, const char* sql) {
    return Statement(m_db, m_kept[which], sql).Step();
}

// Autocommit is off while a transaction is open. In that case m_open stays false, and the
// destructor leaves the outer transaction to whoever began it.
SocialStore::ReadingTogether::ReadingTogether(SocialStore& store) : m_store(store) {
    m_open = sqlite3_get_autocommit(store.m_db) && store.StepKept(kBegin, "BEGIN") == SQLITE_DONE;
}

SocialStore::ReadingTogether::~ReadingTogether() {
    // Ending a transaction that only read cannot lose anything; a failure still ends it.
    if (m_open && m_store.StepKept(kCommit, "COMMIT") != SQLITE_DONE &&
        !sqlite3_get_autocommit(m_store.m_db))
        m_store.StepKept(kRollback, "ROLLBACK");
}

// IMMEDIATE takes the write lock at once, waiting up to the busy timeout of 1000 ms, so no other
// connection can write between a check and the change that follows. On false, EndWrite must not be
// called.
bool SocialStore::BeginWrite() {
    if (!sqlite3_get_autocommit(m_db) || StepKept(kBeginWrite, "BEGIN IMMEDIATE") != SQLITE_DONE)
        return false;
    if (m_inFile) vx::Prefs().TableBesideWriting(m_file);
    return true;
}

// Commits when the change finished, and otherwise rolls back. SQLite ends the transaction by
// itself on some errors, such as a full disk, hence the autocommit test before ROLLBACK. The
// preference store is told on failure too, so each TableBesideWriting is followed by a
// TableBesideCommitted.
int SocialStore::EndWrite(int rc, bool changed, std::string* error) {
    if (rc == SQLITE_DONE) {
        rc = StepKept(kCommit, "COMMIT");
        if (rc != SQLITE_DONE) *error = sqlite3_errmsg(m_db);
    }
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(m_db)) StepKept(kRollback, "ROLLBACK");
    if (m_inFile) vx::Prefs().TableBesideCommitted(rc == SQLITE_DONE && changed);
    return rc;
}

bool SocialStore::ReportAchievement(std::string_view id, std::int64_t now) {
    // The check and the count in one write transaction: one lock of the file instead of a read's
    // and a write's. When it cannot be begun, each runs on its own as they would anyway.
    const bool together = BeginWrite();
    // Must be read before the insert, which fills in the unlock time. The result returned at the
    // end is this one, whether or not the write succeeds.
    const bool first = !GetAchievement(id).unlockedAt;
    // A new row starts at one report; a later report adds one and coalesce keeps the earlier time.
    // Reports at times 100 and 250 leave unlocked_at = 100 and reports = 2.
    Statement s(m_db, m_kept[kReport],
                "INSERT INTO social (kind, id, unlocked_at, reports) VALUES ('achievement', ?1, ?2, 1) "
                "ON CONFLICT (kind, id) DO UPDATE SET reports = reports + 1, "
                "unlocked_at = coalesce(unlocked_at, excluded.unlocked_at)");
    int rc = s.Text(1, id).Int(2, now).Step();
    // Copied before EndWrite, whose COMMIT or ROLLBACK would replace the connection's message.
    std::string error = rc == SQLITE_DONE ? std::string() : s.Error();
    if (together) rc = EndWrite(rc, rc == SQLITE_DONE && sqlite3_changes(m_db) > 0, &error);
    if (rc != SQLITE_DONE)
        vx::Log::Error("Achievements store: the report of " + std::string(id) +
                       " was not saved: " + error);
    return first;
}

// An id without a row gives the defaults: no unlock time and 0 reports.
SocialStore::Achievement SocialStore::GetAchievement(std::string_view id) {
    Achievement a;
    Statement s(m_db, m_kept[kGet],
                "SELECT unlocked_at, reports FROM social WHERE kind = 'achievement' AND id = ?1");
    if (s.Text(1, id).Step() == SQLITE_ROW) {
        // A NULL column would read as 0, a valid time, so its type is tested first.
        if (sqlite3_column_type(s.get(), 0) != SQLITE_NULL) a.unlockedAt = sqlite3_column_int64(s.get(), 0);
        a.reports = sqlite3_column_int64(s.get(), 1);
    }
    return a;
}

// A score that is no better returns before any write lock is taken. With 500 stored, 400 and 500
// give false, while 620 is written.
bool SocialStore::SubmitScore(std::string_view board, std::int64_t value) {
    const auto before = Best(board);
    if (before && *before >= value) return false;
    const bool together = BeginWrite();
    // The WHERE clause compares again because the read above ran before the write transaction: a
    // higher best stored in between is kept.
    Statement s(m_db, m_kept[kSubmit],
                "INSERT INTO social (kind, id, best) VALUES ('leaderboard', ?1, ?2) "
                "ON CONFLICT (kind, id) DO UPDATE SET best = excluded.best "
                "WHERE best IS NULL OR excluded.best > best");
    int rc = s.Text(1, board).Int(2, value).Step();
    std::string error = rc == SQLITE_DONE ? std::string() : s.Error();
    if (together) rc = EndWrite(rc, rc == SQLITE_DONE && sqlite3_changes(m_db) > 0, &error);
    if (rc != SQLITE_DONE) {
        vx::Log::Error("Achievements store: the score of " + std::string(board) +
                       " was not saved: " + error);
        return false;
    }
    return true;
}

// Empty both when the board has no row and when its best is NULL, so a stored 0 remains a real
// score.
std::optional<std::int64_t> SocialStore::Best(std::string_view board) {
    Statement s(m_db, m_kept[kBest], "SELECT best FROM social WHERE kind = 'leaderboard' AND id = ?1");
    if (s.Text(1, board).Step() == SQLITE_ROW && sqlite3_column_type(s.get(), 0) != SQLITE_NULL)
        return sqlite3_column_int64(s.get(), 0);
    return std::nullopt;
}

// Deletes the rows but keeps the table, so the kept statements remain usable.
void SocialStore::Clear() {
    Exec("DELETE FROM social");
}
