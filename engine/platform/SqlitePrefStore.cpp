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
    // Appended piece by piece: GCC 12 at -O3 warns falsely on "x" + std::string(...).
    std::string s;
    s.reserve(key.size() + 2);
    s += '"';
    s += key;
    s += '"';
    return s;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(sqlite3* db, PrefFileLock lock)
    : m_db(db), m_lock(std::move(lock)) {}

SqlitePrefStore::~SqlitePrefStore() {
    for (sqlite3_stmt* s : {m_get, m_set, m_has, m_delete, m_deleteAll}) sqlite3_finalize(s);
    // Closing the last connection folds the WAL back into the main file.
    sqlite3_close_v2(m_db);
    m_lock.Release();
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
    return stored && std::string_view(stored) == KindName(static_cast<int>(kind));
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(m_mutex);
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

template <class BindValue>
void SqlitePrefStore::Write(std::string_view key, Kind kind, BindValue&& bindValue) {
    StatementUse use{m_set};
    BindKey(m_set, key);
    sqlite3_bind_text(m_set, 2, KindName(static_cast<int>(kind)), -1, SQLITE_STATIC);
    bindValue(m_set);
    const int rc = sqlite3_step(m_set);
    m_lastWriteOk = rc == SQLITE_DONE;
    if (!m_lastWriteOk)
        Log::Error("Could not save preference " + Quoted(key) + ": " + sqlite3_errmsg(m_db));
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(m_mutex);
    Write(key, Kind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(m_mutex);
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, which the table refuses; the old value stays.
        Log::Error("Refused to save preference " + Quoted(key) + ": the value is not a number.");
        m_lastWriteOk = false;
        return;
    }
    Write(key, Kind::Float,
          [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    Write(key, Kind::String, [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SqlitePrefStore::HasKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    StatementUse use{m_has};
    BindKey(m_has, key);
    const int rc = sqlite3_step(m_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("Could not look up preference " + Quoted(key) + ": " + sqlite3_errmsg(m_db));
    return rc == SQLITE_ROW;
}

void SqlitePrefStore::RunDelete(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    StatementUse use{stmt};
    if (stmt == m_delete) BindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    m_lastWriteOk = rc == SQLITE_DONE;
    if (!m_lastWriteOk)
        Log::Error(std::string("Could not delete ") + what + ": " + sqlite3_errmsg(m_db));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    RunDelete(m_delete, key, ("preference " + Quoted(key)).c_str());
}

void SqlitePrefStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    RunDelete(m_deleteAll, {}, "all preferences");
}

}  // namespace vx
