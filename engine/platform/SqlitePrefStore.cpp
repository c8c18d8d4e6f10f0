#include "engine/platform/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/platform/Log.h"

namespace vx {

namespace {

// Held writes are retried at most this often while writes keep coming in.
constexpr auto kRetryInterval = std::chrono::seconds(2);

const char* KindName(int kind) {
    static const char* const kNames[] = {"int", "float", "string"};
    return kNames[kind];
}

// Leaves a cached statement ready for its next use however the caller leaves the scope.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // Keys come from game code and from save tools alike: they only ever travel as parameters.
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string Quoted(std::string_view key) {
    return Log::Quote(key);
}

// Failures that go away by themselves or by the player's hand (space freed, folder made
// writable, a tool letting go of the file): worth holding the write for.
bool IsPassing(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return true;
        default:
            return false;
    }
}

PrefStore::WriteProblem ProblemOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return PrefStore::WriteProblem::NoSpace;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return PrefStore::WriteProblem::ReadOnly;
        default:
            return PrefStore::WriteProblem::Other;
    }
}

const char* ProblemText(PrefStore::WriteProblem p) {
    switch (p) {
        case PrefStore::WriteProblem::ReadOnly: return "the data dir cannot be written";
        case PrefStore::WriteProblem::NoSpace: return "the disk is full";
        default: return "the save file cannot be written";
    }
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(sqlite3* db, PrefFileLock lock, std::filesystem::path file,
                                 bool readOnly)
    : m_db(db), m_lock(std::move(lock)), m_file(std::move(file)), m_readOnly(readOnly) {
    if (readOnly) m_problem = WriteProblem::ReadOnly;
}

SqlitePrefStore::~SqlitePrefStore() {
    // A last try; the app's quit path has already tried and said what could not be stored.
    if (!m_held.Empty()) FlushLocked(true);
    FinalizeStatements();
    // Closing the last connection folds the WAL back into the main file.
    sqlite3_close_v2(m_db);
    m_lock.Release();
}

void SqlitePrefStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&m_get, &m_set, &m_has, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

bool SqlitePrefStore::PrepareStatements(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&m_set,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&m_has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
    };
    for (auto [slot, sql] : statements) {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) !=
            SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(m_db);
            return false;
        }
    }
    return true;
}

void SqlitePrefStore::WarnOnce(std::string_view key, const std::string& message) {
    // Some values are read every frame; one line per odd key is enough to find the problem.
    if (m_warned.find(key) != m_warned.end()) return;
    m_warned.emplace(key);
    Log::Warning(message);
}

bool SqlitePrefStore::FindValue(std::string_view key, Kind kind) {
    BindKey(m_get, key);
    const int rc = sqlite3_step(m_get);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("Could not read preference " + Quoted(key) + ": " + sqlite3_errmsg(m_db));
        return false;
    }
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 0));
    const char* wanted = KindName(static_cast<int>(kind));
    if (stored && std::string_view(stored) == wanted) return true;
    // Written by a save tool under another kind: the game cannot use it, and its next write of
    // the key replaces it, so say what is dropped.
    WarnOnce(key, "Preference " + Quoted(key) + " is stored as " +
                      (stored ? Log::Quote(stored, 20) : std::string("nothing")) + ", not " +
                      wanted + "; using the default, and the next save replaces it.");
    return false;
}

SqlitePrefStore::HeldLookup SqlitePrefStore::FindHeld(std::string_view key,
                                                      const Value** value) const {
    auto it = m_held.values.find(key);
    if (it == m_held.values.end()) return m_held.cleared ? HeldLookup::Absent : HeldLookup::NotHeld;
    if (!it->second) return HeldLookup::Absent;
    *value = &*it->second;
    return HeldLookup::Value;
}

template <class T>
std::optional<T> SqlitePrefStore::HeldAs(std::string_view key, HeldLookup* lookup) {
    const Value* v = nullptr;
    *lookup = FindHeld(key, &v);
    if (*lookup != HeldLookup::Value) return std::nullopt;
    if (const T* t = std::get_if<T>(v)) return *t;
    return std::nullopt;
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(m_mutex);
    HeldLookup held;
    if (auto v = HeldAs<int>(key, &held)) return *v;
    if (held != HeldLookup::NotHeld) return defaultValue;
    StatementUse use{m_get};
    if (!FindValue(key, Kind::Int)) return defaultValue;
    if (sqlite3_column_type(m_get, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(m_get, 1);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    WarnOnce(key, "Preference " + Quoted(key) +
                      " is marked int but does not hold a 32-bit integer; using the default.");
    return defaultValue;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(m_mutex);
    HeldLookup held;
    if (auto v = HeldAs<float>(key, &held)) return *v;
    if (held != HeldLookup::NotHeld) return defaultValue;
    StatementUse use{m_get};
    if (!FindValue(key, Kind::Float)) return defaultValue;
    const int type = sqlite3_column_type(m_get, 1);
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        const double v = sqlite3_column_double(m_get, 1);
        // A save tool may write a double beyond float range; it reads as that signed infinity.
        constexpr float kInf = std::numeric_limits<float>::infinity();
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? kInf : -kInf;
        return static_cast<float>(v);
    }
    WarnOnce(key, "Preference " + Quoted(key) +
                      " is marked float but does not hold a number; using the default.");
    return defaultValue;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(m_mutex);
    HeldLookup held;
    if (auto v = HeldAs<std::string>(key, &held)) return *v;
    if (held != HeldLookup::NotHeld) return std::string(defaultValue);
    StatementUse use{m_get};
    if (!FindValue(key, Kind::String)) return std::string(defaultValue);
    if (sqlite3_column_type(m_get, 1) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 1));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_get, 1)));
    }
    WarnOnce(key, "Preference " + Quoted(key) +
                      " is marked string but does not hold text; using the default.");
    return std::string(defaultValue);
}

int SqlitePrefStore::StepSet(std::string_view key, const Value& value) {
    StatementUse use{m_set};
    BindKey(m_set, key);
    sqlite3_bind_text(m_set, 2, KindName(static_cast<int>(value.index())), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(m_set, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(m_set, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(m_set, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return sqlite3_step(m_set);
}

int SqlitePrefStore::StepDelete(sqlite3_stmt* stmt, std::string_view key) {
    StatementUse use{stmt};
    if (stmt == m_delete) BindKey(stmt, key);
    return sqlite3_step(stmt);
}

void SqlitePrefStore::Hold(std::string_view key, std::optional<Value> value) {
    auto it = m_held.values.find(key);
    if (it == m_held.values.end())
        m_held.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void SqlitePrefStore::NoteProblem(int rc) {
    const WriteProblem problem = ProblemOf(rc);
    const bool first = m_problem == WriteProblem::None;
    m_problem = problem;  // the screen follows the latest cause
    // Said once per spell of trouble: a disk filling up fails each write with one of several
    // codes, and the log must not list every one.
    if (!first) return;
    Log::Error(std::string("Progress cannot be saved now: ") + ProblemText(problem) + " (" +
               sqlite3_errstr(rc) + "). The game keeps it and saves it as soon as " +
               m_file.parent_path().string() + " can be written again.");
}

void SqlitePrefStore::Change(std::string_view key, std::optional<Value> value) {
    if (m_held.Empty() && !m_readOnly) {
        const int rc = value ? StepSet(key, *value) : StepDelete(m_delete, key);
        m_lastWriteOk = rc == SQLITE_DONE;
        if (m_lastWriteOk) return;
        if (!IsPassing(rc)) {
            Log::Error("Could not " + std::string(value ? "save" : "delete") + " preference " +
                       Quoted(key) + ": " + sqlite3_errmsg(m_db));
            return;
        }
        NoteProblem(rc);
        m_nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
    }
    // Held behind earlier held writes too, so the file never sees them out of order.
    Hold(key, std::move(value));
    m_lastWriteOk = false;
    if (std::chrono::steady_clock::now() >= m_nextRetry) FlushLocked(false);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(m_mutex);
    Change(key, Value(value));
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(m_mutex);
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, which the table refuses; the old value stays.
        Log::Error("Refused to save preference " + Quoted(key) + ": the value is not a number.");
        m_lastWriteOk = false;
        return;
    }
    Change(key, Value(value));
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    Change(key, Value(std::string(value)));
}

bool SqlitePrefStore::HasKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    const Value* v = nullptr;
    switch (FindHeld(key, &v)) {
        case HeldLookup::Value: return true;
        case HeldLookup::Absent: return false;
        case HeldLookup::NotHeld: break;
    }
    StatementUse use{m_has};
    BindKey(m_has, key);
    const int rc = sqlite3_step(m_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("Could not look up preference " + Quoted(key) + ": " + sqlite3_errmsg(m_db));
    return rc == SQLITE_ROW;
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    Change(key, std::nullopt);
}

void SqlitePrefStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (m_held.Empty() && !m_readOnly) {
        const int rc = StepDelete(m_deleteAll, {});
        m_lastWriteOk = rc == SQLITE_DONE;
        if (m_lastWriteOk) return;
        if (!IsPassing(rc)) {
            Log::Error(std::string("Could not delete all preferences: ") + sqlite3_errmsg(m_db));
            return;
        }
        NoteProblem(rc);
    }
    m_held.values.clear();
    m_held.cleared = true;
    m_lastWriteOk = false;
}

PrefStore::WriteProblem SqlitePrefStore::Problem() {
    std::lock_guard lock(m_mutex);
    return m_problem;
}

std::size_t SqlitePrefStore::PendingCount() {
    std::lock_guard lock(m_mutex);
    return m_held.values.size() + (m_held.cleared ? 1 : 0);
}

bool SqlitePrefStore::FlushPending() {
    std::lock_guard lock(m_mutex);
    return FlushLocked(true);
}

bool SqlitePrefStore::FlushLocked(bool wait) {
    m_nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
    if (m_readOnly && !ReopenWritable()) return m_held.Empty();
    if (m_held.Empty()) {
        m_problem = WriteProblem::None;
        return true;
    }
    if (!FlushHeldInTransaction(wait)) return false;
    const std::size_t stored = m_held.values.size();
    m_held = Held{};
    if (m_problem != WriteProblem::None)
        Log::Info("Progress is saved again (" + std::to_string(stored) +
                  " held changes stored).");
    m_problem = WriteProblem::None;
    m_lastWriteOk = true;
    return true;
}

bool SqlitePrefStore::FlushHeldInTransaction(bool wait) {
    if (!wait) sqlite3_busy_timeout(m_db, 0);
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (!wait) sqlite3_busy_timeout(m_db, kPrefBusyTimeoutMs);
    if (rc == SQLITE_OK && m_held.cleared) {
        rc = StepDelete(m_deleteAll, {});
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    for (auto it = m_held.values.begin(); rc == SQLITE_OK && it != m_held.values.end(); ++it) {
        rc = it->second ? StepSet(it->first, *it->second) : StepDelete(m_delete, it->first);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsPassing(rc)) {
        NoteProblem(rc);
    } else {
        // A value the file refuses for good would block every later write: drop the held
        // changes rather than keep failing, and say so.
        Log::Error("Could not store " + std::to_string(m_held.values.size()) +
                   " held preference changes: " + sqlite3_errstr(rc) + "; they are lost.");
        m_held = Held{};
    }
    return false;
}

bool SqlitePrefStore::ReopenWritable() {
    // Another game may have taken the data dir while it could not be written: never write
    // under it.
    if (!m_lock.Held()) {
        std::filesystem::path lockFile = m_file;
        lockFile.replace_extension(".lock");
        std::string error;
        if (m_lock.Acquire(lockFile, &error) == PrefFileLock::Status::HeldByOther) return false;
    }
    std::string reason;
    sqlite3* db = OpenForWriting(m_file, &reason);
    if (!db) return false;
    FinalizeStatements();
    sqlite3_close_v2(m_db);
    m_db = db;
    std::string error;
    if (!PrepareStatements(&error)) {
        Log::Error("The preference store was reopened for writing but cannot be used: " + error);
        return false;
    }
    m_readOnly = false;
    return true;
}

}  // namespace vx
