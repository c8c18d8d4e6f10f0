#pragma once
// The preference store kept in an SQLite file (see PrefStore.h for the table). Writes run in
// autocommit mode, so each one is committed before it returns; WAL with synchronous=NORMAL keeps
// that at tens of microseconds while a crash of the game never loses a committed write.
//
// When the file cannot take a write (read-only folder or disk, no space left), the write is held
// in memory instead: reads see held values first, and the held writes are stored in one
// transaction once the file takes writes again. A save that can only be read is opened
// read-only and reopened for writing when that becomes possible.

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/PrefFileLock.h"
#include "engine/platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

// Save tools may hold a write for a moment; waiting a little beats losing a write.
inline constexpr int kPrefBusyTimeoutMs = 1000;

class SqlitePrefStore final : public PrefStore {
public:
    // Does all of PrefStore::OpenFile: lock, open, check, move a damaged file aside.
    static OpenResult Open(const std::filesystem::path& file);
    ~SqlitePrefStore() override;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    WriteProblem Problem() override;
    bool FlushPending() override;
    std::size_t PendingCount() override;

private:
    enum class Kind { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    // A held change per key (nullopt: deleted); `cleared` when everything was deleted first.
    struct Held {
        std::map<std::string, std::optional<Value>, std::less<>> values;
        bool cleared = false;
        bool Empty() const { return values.empty() && !cleared; }
    };
    enum class HeldLookup { NotHeld, Value, Absent };

    SqlitePrefStore(sqlite3* db, PrefFileLock lock, std::filesystem::path file, bool readOnly);
    bool PrepareStatements(std::string* error);
    void FinalizeStatements();
    // Runs the cached lookup; true with the statement on the row when `key` holds `kind`.
    bool FindValue(std::string_view key, Kind kind);
    HeldLookup FindHeld(std::string_view key, const Value** value) const;
    template <class T>
    std::optional<T> HeldAs(std::string_view key, HeldLookup* lookup);
    // One change straight to the file; the SQLite result code.
    int StepSet(std::string_view key, const Value& value);
    int StepDelete(sqlite3_stmt* stmt, std::string_view key);
    // A change: to the file when it takes it, else held.
    void Change(std::string_view key, std::optional<Value> value);
    void ChangeAll();
    void Hold(std::string_view key, std::optional<Value> value);
    // `wait`: give a tool holding the file the usual moment to let go; retries during play
    // never wait, so they cannot stall a frame.
    bool FlushLocked(bool wait);
    bool FlushHeldInTransaction(bool wait);
    bool ReopenWritable();
    // The database opened for reading and writing and checked (SqlitePrefOpen.cpp), or null.
    static sqlite3* OpenForWriting(const std::filesystem::path& file, std::string* reason);
    void NoteProblem(int rc);
    void WarnOnce(std::string_view key, const std::string& message);

    sqlite3* m_db = nullptr;
    PrefFileLock m_lock;
    std::filesystem::path m_file;
    bool m_readOnly = false;  // the connection can only read
    Held m_held;
    WriteProblem m_problem = WriteProblem::None;
    std::chrono::steady_clock::time_point m_nextRetry{};
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_has = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::set<std::string, std::less<>> m_warned;  // keys whose odd stored value was reported
    std::mutex m_mutex;
};

}  // namespace vx
