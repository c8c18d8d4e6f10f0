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
    m_watch.Close();
    // Closing the last connection folds the WAL back into the main file.
    sqlite3_close_v2(m_db);
    m_lock.Release();
}

void SqlitePrefStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&m_all, &m_version, &m_set, &m_setValue, &m_delete, &m_deleteAll,
                             &m_begin, &m_commit, &m_rollback}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

bool SqlitePrefStore::PrepareStatements(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_all, "SELECT key, kind, value FROM prefs"},
        {&m_version, "PRAGMA data_version"},
        {&m_set,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&m_setValue, "UPDATE prefs SET value = ?3 WHERE key = ?1 AND kind = ?2"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        // A batch of changes is a transaction every frame it changed anything.
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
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

SqlitePrefStore::Row SqlitePrefStore::RowOf(const Value& value) {
    // What SQLite gives back for the values StepSet binds.
    Row row;
    row.kind = KindName(static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        row.type = SQLITE_INTEGER;
        row.integer = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        row.type = SQLITE_FLOAT;
        row.real = static_cast<double>(*f);
    } else {
        row.type = SQLITE_TEXT;
        row.text = std::get<std::string>(value);
    }
    return row;
}

bool SqlitePrefStore::LoadRows() {
    std::map<std::string, Row, std::less<>> rows;
    if (!m_held.cleared) {
        StatementUse use{m_all};
        int rc;
        while ((rc = sqlite3_step(m_all)) == SQLITE_ROW) {
            // A key a tool stored as a blob never equals a text key: no lookup could find it.
            if (sqlite3_column_type(m_all, 0) != SQLITE_TEXT) continue;
            Row row;
            if (const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(m_all, 1)))
                row.kind = kind;
            row.type = sqlite3_column_type(m_all, 2);
            if (row.type == SQLITE_INTEGER) row.integer = sqlite3_column_int64(m_all, 2);
            if (row.type == SQLITE_FLOAT || row.type == SQLITE_INTEGER)
                row.real = sqlite3_column_double(m_all, 2);
            if (row.type == SQLITE_TEXT)
                row.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(m_all, 2)),
                                static_cast<std::size_t>(sqlite3_column_bytes(m_all, 2)));
            rows.emplace(std::string(reinterpret_cast<const char*>(sqlite3_column_text(m_all, 0)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(m_all, 0))),
                         std::move(row));
        }
        if (rc != SQLITE_DONE) {
            Log::Error(std::string("Could not read the preferences: ") + sqlite3_errmsg(m_db));
            return false;
        }
    }
    // What the file has not taken yet stays what the game sees.
    for (const auto& [key, value] : m_held.values) {
        if (value)
            rows.insert_or_assign(key, RowOf(*value));
        else
            rows.erase(key);
    }
    m_rows = std::move(rows);
    return true;
}

void SqlitePrefStore::Refresh() {
    if (m_batchDepth > 0) {
        if (m_checkedInBatch) return;
        m_checkedInBatch = true;
    }
    // Taken before asking: a commit made while SQLite answers shows at the next read.
    const std::optional<WalCommitWatch::Header> seen = m_watch.Read();
    if (m_loaded && m_seen && seen == m_seen) return;
    std::int64_t version = 0;
    const bool known = AskDataVersion(&version);
    if (m_loaded && (!known || (!m_versionMoved && version == m_dataVersion))) {
        if (known) m_seen = seen;
        return;
    }
    // On failure the copy stays as it was and the next read tries again.
    m_seen.reset();
    if (!LoadRows()) return;
    m_loaded = known;
    m_dataVersion = version;
    m_versionMoved = false;
    if (known) m_seen = seen;
}

bool SqlitePrefStore::AskDataVersion(std::int64_t* version) {
    // data_version changes when another connection commits, never for this one's own writes.
    StatementUse use{m_version};
    if (sqlite3_step(m_version) == SQLITE_ROW) {
        *version = sqlite3_column_int64(m_version, 0);
        return true;
    }
    Log::Error(std::string("Could not read the preferences: ") + sqlite3_errmsg(m_db));
    return false;
}

void SqlitePrefStore::TableBesideWriting(const std::filesystem::path& file) {
    std::lock_guard lock(m_mutex);
    // Read under the other connection's write lock: nobody else can commit until it has.
    m_besideBefore = file == m_file ? m_watch.Read() : std::nullopt;
}

void SqlitePrefStore::TableBesideCommitted(bool wrote) {
    std::lock_guard lock(m_mutex);
    constexpr std::size_t kCounter = 2;
    const auto before = std::exchange(m_besideBefore, std::nullopt);
    if (!wrote || !m_loaded || !m_seen || !before || *before != *m_seen) return;
    // The counter one up: that commit was the only one since the last answer, and it left the
    // preferences alone. It moved data_version, so the next answer that is needed cannot be
    // told from a tool's change: it reads the table again.
    const auto after = m_watch.Read();
    if (!after || (*after)[kCounter] != (*before)[kCounter] + 1) return;
    m_seen = after;
    m_versionMoved = true;
}

void SqlitePrefStore::WatchCommits() {
    m_watch.Close();
    m_seen.reset();
    if (m_readOnly) return;
    // Only a WAL file has the index; in any other journal mode every read asks.
    bool wal = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        wal = mode && sqlite3_stricmp(mode, "wal") == 0;
    }
    sqlite3_finalize(stmt);
    if (!wal || !m_watch.Open(m_db)) return;
    // Whether a commit wrote anything is only told by the WAL hook, which takes the place of
    // the automatic checkpoint: it keeps the threshold the connection has.
    if (sqlite3_prepare_v2(m_db, "PRAGMA wal_autocheckpoint", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        m_autoCheckpoint = sqlite3_column_int(stmt, 0);
        sqlite3_wal_hook(m_db, &SqlitePrefStore::AfterCommit, this);
    }
    sqlite3_finalize(stmt);
}

int SqlitePrefStore::AfterCommit(void* store, sqlite3* db, const char* name, int frames) {
    auto* self = static_cast<SqlitePrefStore*>(store);
    self->m_wroteFrames = true;
    if (self->m_autoCheckpoint > 0 && frames >= self->m_autoCheckpoint)
        sqlite3_wal_checkpoint(db, name);
    return SQLITE_OK;
}

void SqlitePrefStore::KeepSeenAcross(const std::optional<WalCommitWatch::Header>& beforeCommit) {
    // `beforeCommit` was read holding the write lock, so it differs from m_seen only if someone
    // committed since the last answer. A commit adds one to the header's counter; ours wrote to
    // the log, so a counter one up means nobody else committed between it and this read.
    constexpr std::size_t kCounter = 2;
    if (!m_seen || !beforeCommit || *beforeCommit != *m_seen || !m_wroteFrames) return;
    const auto after = m_watch.Read();
    if (after && (*after)[kCounter] == (*beforeCommit)[kCounter] + 1) m_seen = after;
}

const SqlitePrefStore::Row* SqlitePrefStore::Find(std::string_view key) {
    Refresh();
    auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : &it->second;
}

const SqlitePrefStore::Row* SqlitePrefStore::OfKind(std::string_view key, const Row* row,
                                                    Kind kind) {
    if (!row) return nullptr;
    const char* wanted = KindName(static_cast<int>(kind));
    if (row->kind && *row->kind == wanted) return row;
    // Written by a save tool under another kind: the game cannot use it, and its next write of
    // the key replaces it, so say what is dropped.
    WarnOnce(key, "Preference " + Quoted(key) + " is stored as " +
                      (row->kind ? Log::Quote(*row->kind, 20) : std::string("nothing")) +
                      ", not " + wanted + "; using the default, and the next save replaces it.");
    return nullptr;
}

void SqlitePrefStore::Remember(std::string_view key, const std::optional<Value>& value) {
    if (!value) {
        if (auto it = m_rows.find(key); it != m_rows.end()) m_rows.erase(it);
        return;
    }
    auto it = m_rows.find(key);
    if (it == m_rows.end())
        m_rows.emplace(std::string(key), RowOf(*value));
    else
        it->second = RowOf(*value);
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(m_mutex);
    const Row* row = OfKind(key, Find(key), Kind::Int);
    if (!row) return defaultValue;
    if (row->type == SQLITE_INTEGER && row->integer >= std::numeric_limits<int>::min() &&
        row->integer <= std::numeric_limits<int>::max())
        return static_cast<int>(row->integer);
    WarnOnce(key, "Preference " + Quoted(key) +
                      " is marked int but does not hold a 32-bit integer; using the default.");
    return defaultValue;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(m_mutex);
    const Row* row = OfKind(key, Find(key), Kind::Float);
    if (!row) return defaultValue;
    if (row->type == SQLITE_FLOAT || row->type == SQLITE_INTEGER) {
        const double v = row->real;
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
    const Row* row = OfKind(key, Find(key), Kind::String);
    if (!row) return std::string(defaultValue);
    if (row->type == SQLITE_TEXT) return row->text;
    WarnOnce(key, "Preference " + Quoted(key) +
                      " is marked string but does not hold text; using the default.");
    return std::string(defaultValue);
}

int SqlitePrefStore::StepSet(std::string_view key, const Value& value) {
    auto step = [&](sqlite3_stmt* stmt) {
        StatementUse use{stmt};
        BindKey(stmt, key);
        sqlite3_bind_text(stmt, 2, KindName(static_cast<int>(value.index())), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        return sqlite3_step(stmt);
    };
    // Most writes give a stored key a new value of its kind. Changing only the value spares the
    // table's kind check, which SQLite runs by building a small temporary index on every insert
    // (most of a write's cost); a key that is new or of another kind takes the insert.
    const int rc = step(m_setValue);
    if (rc != SQLITE_DONE || sqlite3_changes(m_db) == 1) return rc;
    return step(m_set);
}

int SqlitePrefStore::StepOnce(sqlite3_stmt* stmt) {
    StatementUse use{stmt};
    const int rc = sqlite3_step(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;  // as sqlite3_exec says it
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
    if (m_batchDepth == 0 && m_held.Empty() && !m_readOnly) {
        const int rc = value ? StepSet(key, *value) : StepDelete(m_delete, key);
        m_lastWriteOk = rc == SQLITE_DONE;
        if (m_lastWriteOk) {
            Remember(key, value);
            return;
        }
        if (!IsPassing(rc)) {
            // The file keeps its value, and so do reads.
            Log::Error("Could not " + std::string(value ? "save" : "delete") + " preference " +
                       Quoted(key) + ": " + sqlite3_errmsg(m_db));
            return;
        }
        NoteProblem(rc);
        m_nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
    }
    // Held behind earlier held writes too, so the file never sees them out of order.
    Remember(key, value);
    Hold(key, std::move(value));
    if (m_batchDepth > 0) {
        // Stored when the batch ends; not stored now only while the file refuses writes.
        m_lastWriteOk = m_problem == WriteProblem::None;
        return;
    }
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
    return Find(key) != nullptr;
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    Change(key, std::nullopt);
}

void SqlitePrefStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (m_batchDepth == 0 && m_held.Empty() && !m_readOnly) {
        const int rc = StepDelete(m_deleteAll, {});
        m_lastWriteOk = rc == SQLITE_DONE;
        if (m_lastWriteOk) {
            m_rows.clear();
            return;
        }
        if (!IsPassing(rc)) {
            Log::Error(std::string("Could not delete all preferences: ") + sqlite3_errmsg(m_db));
            return;
        }
        NoteProblem(rc);
    }
    m_held.values.clear();
    m_held.cleared = true;
    m_rows.clear();
    m_lastWriteOk = m_batchDepth > 0 && m_problem == WriteProblem::None;
}

void SqlitePrefStore::BeginBatch() {
    std::lock_guard lock(m_mutex);
    if (m_batchDepth++ == 0) m_checkedInBatch = false;
}

void SqlitePrefStore::EndBatch() {
    std::lock_guard lock(m_mutex);
    if (m_batchDepth == 0 || --m_batchDepth > 0 || m_held.Empty()) return;
    bool stored = true;
    if (m_problem == WriteProblem::None && !m_readOnly)
        // As a single write would: a tool holding the file gets its usual moment.
        stored = FlushLocked(true);
    else if (std::chrono::steady_clock::now() >= m_nextRetry)
        stored = FlushLocked(false);
    if (!stored) m_lastWriteOk = false;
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
    const std::size_t stored = m_held.values.size();
    bool lost = false;
    if (!FlushHeldInTransaction(wait, &lost)) return false;
    m_held = Held{};
    if (m_problem != WriteProblem::None)
        Log::Info("Progress is saved again (" + std::to_string(stored) +
                  " held changes stored).");
    m_problem = WriteProblem::None;
    m_lastWriteOk = !lost;
    return true;
}

bool SqlitePrefStore::FlushHeldInTransaction(bool wait, bool* lost) {
    if (!wait) sqlite3_busy_timeout(m_db, 0);
    int rc = StepOnce(m_begin);
    if (!wait) sqlite3_busy_timeout(m_db, kPrefBusyTimeoutMs);
    const auto beforeCommit = rc == SQLITE_OK ? m_watch.Read() : std::nullopt;
    if (rc == SQLITE_OK && m_held.cleared) {
        rc = StepDelete(m_deleteAll, {});
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    for (auto it = m_held.values.begin(); rc == SQLITE_OK && it != m_held.values.end(); ++it) {
        rc = it->second ? StepSet(it->first, *it->second) : StepDelete(m_delete, it->first);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    m_wroteFrames = false;
    if (rc == SQLITE_OK) rc = StepOnce(m_commit);
    if (rc == SQLITE_OK) {
        KeepSeenAcross(beforeCommit);
        return true;
    }
    if (!sqlite3_get_autocommit(m_db)) StepOnce(m_rollback);
    if (IsPassing(rc)) {
        NoteProblem(rc);
        return false;
    }
    // A value the file refuses for good would block every later write.
    return StoreHeldOneByOne(lost);
}

bool SqlitePrefStore::StoreHeldOneByOne(bool* lost) {
    auto passing = [this](int rc) {
        if (!IsPassing(rc)) return false;
        NoteProblem(rc);
        return true;
    };
    // In order, stopping at a refusal that passes, so later changes never overtake held ones.
    if (m_held.cleared) {
        const int rc = StepDelete(m_deleteAll, {});
        if (rc != SQLITE_DONE) {
            if (passing(rc)) return false;
            Log::Error(std::string("Could not delete all preferences: ") + sqlite3_errmsg(m_db));
            *lost = true;
        }
        m_held.cleared = false;
    }
    for (auto it = m_held.values.begin(); it != m_held.values.end();) {
        const int rc = it->second ? StepSet(it->first, *it->second) : StepDelete(m_delete, it->first);
        if (rc != SQLITE_DONE) {
            if (passing(rc)) return false;
            Log::Error("Could not " + std::string(it->second ? "save" : "delete") +
                       " preference " + Quoted(it->first) + ": " + sqlite3_errmsg(m_db) +
                       "; the change is lost.");
            *lost = true;
        }
        it = m_held.values.erase(it);
    }
    // Reads follow the file again where it refused a change.
    m_loaded = false;
    return true;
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
    m_watch.Close();
    sqlite3_close_v2(m_db);
    m_db = db;
    std::string error;
    if (!PrepareStatements(&error)) {
        Log::Error("The preference store was reopened for writing but cannot be used: " + error);
        return false;
    }
    m_readOnly = false;
    // data_version counts per connection: the copy is read again through the new one.
    m_loaded = false;
    WatchCommits();
    return true;
}

}  // namespace vx
