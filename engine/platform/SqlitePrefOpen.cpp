// Opening the file store: take the data dir's lock, open the database, and treat a file that is
// not one of ours (garbage, damaged, or a prefs table of another shape) by moving it aside with
// its journal files and starting a fresh store. Nothing here deletes a file.

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PercentEncoding.h"
#include "engine/platform/SqlitePrefStore.h"

namespace vx {

namespace {

namespace fs = std::filesystem;


constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
    "value NOT NULL)";

// SQLite keeps these beside the database; a WAL left beside a fresh file would be replayed into
// it, so they travel with the main file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

enum class OpenStatus { Ok, Damaged, Failed };

struct Opened {
    OpenStatus status = OpenStatus::Failed;
    sqlite3* db = nullptr;
    std::string reason;
    int rc = SQLITE_OK;      // the failure's result code
    bool readOnly = false;   // Ok, but the connection can only read
};

// How a file is opened: for use (read and write; a file the system lets us only read is
// reported as readOnly), or for reading a save that cannot be written.
enum class OpenMode { ReadWrite, ReadOnly, Immutable };

struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db) sqlite3_close_v2(db);
    }
    sqlite3* Take() { return std::exchange(db, nullptr); }
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opened Fail(sqlite3* db, int rc, const std::string& what) {
    Opened o;
    o.status = IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    o.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    o.rc = rc;
    return o;
}

Opened Damaged(std::string reason) {
    Opened o;
    o.status = OpenStatus::Damaged;
    o.reason = std::move(reason);
    return o;
}

// Runs a statement that returns one text cell (PRAGMAs); nullopt with `rc` set on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    *rc = sqlite3_step(stmt);
    if (*rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result = t ? t : "";
        *rc = SQLITE_OK;
    } else if (*rc == SQLITE_DONE) {
        result = "";
        *rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// The table other tools share with us must have our three columns with `key` as the text primary
// key; anything else would make every statement fail or mean something else.
std::optional<std::string> SchemaProblem(sqlite3* db, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", -1, &stmt,
                             nullptr);
    if (*rc != SQLITE_OK) return std::nullopt;
    *rc = sqlite3_step(stmt);
    std::string type;
    if (*rc == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (*rc != SQLITE_ROW && *rc != SQLITE_DONE) return std::nullopt;
    *rc = SQLITE_OK;
    if (type.empty()) return std::nullopt;  // no table yet: we create it
    if (type != "table") return "\"prefs\" is a " + type + ", not a table";

    *rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &stmt,
                             nullptr);
    if (*rc != SQLITE_OK) return std::nullopt;
    bool key = false, kind = false, value = false;
    int columns = 0, primaryKeys = 0;
    while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++columns;
        const std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const bool pk = sqlite3_column_int(stmt, 2) != 0;
        primaryKeys += pk ? 1 : 0;
        if (EqualsNoCase(name, "key")) key = pk && typeText && EqualsNoCase(typeText, "TEXT");
        if (EqualsNoCase(name, "kind")) kind = true;
        if (EqualsNoCase(name, "value")) value = true;
    }
    sqlite3_finalize(stmt);
    if (*rc != SQLITE_DONE) return std::nullopt;
    *rc = SQLITE_OK;
    if (columns != 3 || primaryKeys != 1 || !key || !kind || !value)
        return std::string(
            "the prefs table has another shape than (key TEXT PRIMARY KEY, kind, value)");
    return std::nullopt;
}

// A file: URI for SQLite. The data dir comes from the command line or the environment, so
// every byte that URIs give a meaning ('?', '#', '%', spaces, ...) is percent-encoded: a path
// must never turn into another file or into open options.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    AppendPercentEncoded(uri, path.string(), "/");
    return uri;
}

Opened TryOpen(const fs::path& file, OpenMode mode = OpenMode::ReadWrite) {
    Db db;
    int rc;
    if (mode == OpenMode::ReadWrite) {
        rc = sqlite3_open_v2(file.c_str(), &db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    } else {
        // Immutable reads the main file as it stands, with no -shm or -wal: the last resort
        // when even those cannot be made (read-only disk, no space left for them).
        const std::string uri =
            FileUri(file) + (mode == OpenMode::Immutable ? "?immutable=1" : "");
        rc = sqlite3_open_v2(uri.c_str(), &db.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    }
    if (rc != SQLITE_OK) return Fail(db.db, rc, "cannot open");
    const bool readOnly = sqlite3_db_readonly(db.db, "main") == 1;
    sqlite3_extended_result_codes(db.db, 1);
    sqlite3_busy_timeout(db.db, kPrefBusyTimeoutMs);

    // Everything is checked before anything is written: a file found damaged must be moved
    // aside exactly as it was, so the probe neither switches journal modes nor checkpoints a WAL
    // into it when it closes.
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The first read of the header fails here for a file that is not a database.
    auto check = QueryText(db.db, "PRAGMA quick_check(1)", &rc);
    if (!check) return Fail(db.db, rc, "cannot read");
    if (*check != "ok") {
        std::string line = *check;  // several lines; the log wants one
        for (char& c : line)
            if (c == '\n') c = ' ';
        return Damaged("integrity check: " + line);
    }

    auto problem = SchemaProblem(db.db, &rc);
    if (rc != SQLITE_OK) return Fail(db.db, rc, "cannot read the schema");
    if (problem) return Damaged(*problem);
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (readOnly) {
        // Nothing can be set up in a file we may only read: it is usable when it holds our table.
        auto tables = QueryText(db.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'",
                                &rc);
        if (!tables) return Fail(db.db, rc, "cannot read the schema");
        if (*tables != "1") return Fail(db.db, SQLITE_READONLY, "read-only and empty");
        Opened o;
        o.status = OpenStatus::Ok;
        o.readOnly = true;
        o.db = db.Take();
        return o;
    }

    auto journal = QueryText(db.db, "PRAGMA journal_mode = WAL", &rc);
    if (!journal) return Fail(db.db, rc, "cannot set up");
    if (*journal != "wal")
        Log::Warning("The preference store " + file.string() + " cannot use WAL (journal mode " +
                     *journal + "); writes will be slower.");
    if (!QueryText(db.db, "PRAGMA synchronous = NORMAL", &rc))
        return Fail(db.db, rc, "cannot set up");

    rc = sqlite3_exec(db.db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db.db, rc, "cannot create the table");

    Opened o;
    o.status = OpenStatus::Ok;
    o.db = db.Take();
    return o;
}

std::string StampNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* c : kCompanions)
        if (fs::exists(fs::path(base.string() + c), ec)) return true;
    return false;
}

// Renames the file and its companions to `<file>.damaged-YYYYMMDD-HHMMSS[-N]`; the new name of
// the main file, or nullopt with `error` set.
std::optional<fs::path> MoveAside(const fs::path& file, std::string* error) {
    const std::string base = file.string() + ".damaged-" + StampNow();
    fs::path target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) {
            *error = "cannot rename it to " + target.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    for (const char* c : kCompanions) {
        const fs::path from(file.string() + c);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, fs::path(target.string() + c), ec);
        if (ec) {
            *error = "cannot move " + from.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// Why a save that reads cannot be written: a read-only disk, no space left, or (permissions,
// an immutable file) read-only.
PrefStore::WriteProblem Diagnose(const fs::path& file, int rc) {
    struct statvfs fsInfo {};
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (statvfs(dir.c_str(), &fsInfo) == 0) {
        if (fsInfo.f_flag & ST_RDONLY) return PrefStore::WriteProblem::ReadOnly;
        if (fsInfo.f_bavail == 0) return PrefStore::WriteProblem::NoSpace;
    }
    if ((rc & 0xff) == SQLITE_FULL) return PrefStore::WriteProblem::NoSpace;
    return PrefStore::WriteProblem::ReadOnly;
}

// The save opened only for reading, through the plain read-only form first (it still sees a
// WAL left by a crash), or nothing.
std::optional<Opened> OpenForReading(const fs::path& file) {
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
        Opened o = TryOpen(file, mode);
        if (o.status == OpenStatus::Ok) return o;
    }
    return std::nullopt;
}

PrefStore::OpenResult InMemoryResult(std::string error, bool lockedByOther) {
    Log::Error(error);
    PrefStore::OpenResult r;
    // A game that plays on without its file must be able to tell the player so.
    r.store = PrefStore::InMemory(lockedByOther ? PrefStore::WriteProblem::None
                                                : PrefStore::WriteProblem::MemoryOnly);
    r.error = std::move(error);
    r.lockedByOther = lockedByOther;
    return r;
}

}  // namespace

PrefStore::OpenResult SqlitePrefStore::Open(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    fs::path lockFile = file;
    lockFile.replace_extension(".lock");
    PrefFileLock lock;
    std::string lockError;
    switch (lock.Acquire(lockFile, &lockError)) {
        case PrefFileLock::Status::Acquired:
            break;
        case PrefFileLock::Status::HeldByOther:
            return InMemoryResult("Another Vornaxis is running with this data dir (" +
                                      file.parent_path().string() + "); stopping.",
                                  true);
        case PrefFileLock::Status::Failed:
            // Some file systems have no locks; the store still works, only unguarded.
            Log::Warning("Preference store lock unavailable (" + lockError +
                         "); a second game on this data dir would not be noticed.");
            break;
    }

    std::string error;
    Opened opened = TryOpen(file);
    if (opened.status == OpenStatus::Damaged) {
        std::string moveError;
        auto aside = MoveAside(file, &moveError);
        if (!aside)
            return InMemoryResult("The preference store " + file.string() + " is damaged (" +
                                      opened.reason + ") and " + moveError +
                                      "; progress is kept in memory only.",
                                  false);
        error = "The preference store " + file.string() + " was damaged (" + opened.reason +
                "); it was moved to " + aside->string() + " and a fresh store was started.";
        Log::Error(error);
        opened = TryOpen(file);
    }
    std::optional<PrefStore::WriteProblem> readOnlyBecause;
    if (opened.status == OpenStatus::Ok && opened.readOnly) {
        readOnlyBecause = Diagnose(file, SQLITE_READONLY);
    } else if (opened.status == OpenStatus::Failed && fs::exists(file, ec)) {
        // The save is there but cannot be used for writing: play on with it read-only rather
        // than hide the player's progress behind a blank game.
        if (auto reading = OpenForReading(file)) {
            readOnlyBecause = Diagnose(file, opened.rc);
            opened = *reading;
        }
    }
    if (opened.status != OpenStatus::Ok) {
        return InMemoryResult("The preference store " + file.string() + " cannot be used (" +
                                  opened.reason + "); progress is kept in memory only.",
                              false);
    }

    std::unique_ptr<SqlitePrefStore> store(
        new SqlitePrefStore(opened.db, std::move(lock), file, readOnlyBecause.has_value()));
    if (readOnlyBecause) {
        store->m_problem = *readOnlyBecause;
        error = std::string("The save ") + file.string() + " can be read but not written (" +
                (*readOnlyBecause == WriteProblem::NoSpace ? "the disk is full"
                                                           : "the folder or file is read-only") +
                "): progress cannot be saved until it can be written; the game plays on with it "
                "and saves as soon as it can.";
        Log::Error(error);
    }
    std::string prepareError;
    if (!store->PrepareStatements(&prepareError)) {
        return InMemoryResult("The preference store " + file.string() + " cannot be used (" +
                                  prepareError + "); progress is kept in memory only.",
                              false);
    }
    store->WatchCommits();
    OpenResult r;
    r.store = std::move(store);
    r.error = std::move(error);
    return r;
}

sqlite3* SqlitePrefStore::OpenForWriting(const fs::path& file, std::string* reason) {
    Opened o = TryOpen(file);
    if (o.status == OpenStatus::Ok && !o.readOnly) return o.db;
    if (o.db) sqlite3_close_v2(o.db);
    if (reason) *reason = o.readOnly ? "read-only" : o.reason;
    return nullptr;
}

}  // namespace vx
