#pragma once
// The preference store kept in an SQLite file (see PrefStore.h for the table). Writes run in
// autocommit mode, so each one is committed before it returns; WAL with synchronous=NORMAL keeps
// that at tens of microseconds while a crash of the game never loses a committed write. Inside
// a batch the writes of a frame are committed together when it ends.
//
// Reads are served from a copy of the table in memory, which always holds the store's own
// changes, stored or not. The copy is read again from the file when SQLite's data_version says
// another connection (a save tool, the game's own achievements table) committed since it was
// read; that is asked at every read outside a batch, once per batch inside one. Asking costs a
// read transaction (two file locks), so it is asked only when the WAL index's header shows a
// commit since the last answer (WalCommitWatch.h): most frames read without a system call.
//
// When the file cannot take a write (read-only folder or disk, no space left), the write is held
// in memory instead: reads see held values, and the held writes are stored in one
// transaction once the file takes writes again. A save that can only be read is opened
// read-only and reopened for writing when that becomes possible.

#include <chrono>
#include <cstdint>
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
#include "engine/platform/WalCommitWatch.h"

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
    void BeginBatch() override;
    void EndBatch() override;
    void TableBesideWriting(const std::filesystem::path& file) override;
    void TableBesideCommitted(bool wrote) override;

private:
    enum class Kind { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    // A held change per key (nullopt: deleted); `cleared` when everything was deleted first.
    struct Held {
        std::map<std::string, std::optional<Value>, std::less<>> values;
        bool cleared = false;
        bool Empty() const { return values.empty() && !cleared; }
    };
    // A row as SQLite gives it back, so a read from memory says and returns what a read from
    // the file would (a tool may store any kind and any value).
    struct Row {
        std::optional<std::string> kind;  // nullopt: NULL
        int type = 0;                     // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
        std::int64_t integer = 0;
        double real = 0;
        std::string text;
    };

    SqlitePrefStore(sqlite3* db, PrefFileLock lock, std::filesystem::path file, bool readOnly);
    bool PrepareStatements(std::string* error);
    void FinalizeStatements();
    static Row RowOf(const Value& value);
    // The row of `key` in the copy, read again first if a tool changed the file; null if absent.
    const Row* Find(std::string_view key);
    // Null (with a warning once per key) when `row` does not hold `kind`.
    const Row* OfKind(std::string_view key, const Row* row, Kind kind);
    void Refresh();
    // PRAGMA data_version; false (logged) when it cannot be read.
    bool AskDataVersion(std::int64_t* version);
    // Starts watching the file's WAL index for commits, when the connection uses one.
    void WatchCommits();
    // Told after each of this connection's commits that wrote to the log; checkpoints as
    // SQLite's own hook (which it replaces) does.
    static int AfterCommit(void* store, sqlite3* db, const char* name, int frames);
    // After a batch's commit: when that commit is the only one since the last answer, the
    // copy is still the file's, and the next read need not ask.
    void KeepSeenAcross(const std::optional<WalCommitWatch::Header>& beforeCommit);
    bool LoadRows();
    // The copy follows a change the store made or holds.
    void Remember(std::string_view key, const std::optional<Value>& value);
    // One change straight to the file; the SQLite result code.
    int StepSet(std::string_view key, const Value& value);
    int StepDelete(sqlite3_stmt* stmt, std::string_view key);
    // A kept statement with nothing to bind or read (the transaction's): SQLITE_OK when done.
    int StepOnce(sqlite3_stmt* stmt);
    // A change: to the file when it takes it, else held.
    void Change(std::string_view key, std::optional<Value> value);
    void ChangeAll();
    void Hold(std::string_view key, std::optional<Value> value);
    // `wait`: give a tool holding the file the usual moment to let go; retries during play
    // never wait, so they cannot stall a frame.
    bool FlushLocked(bool wait);
    // `lost`: set when the file refused a change for good (it is logged and dropped).
    bool FlushHeldInTransaction(bool wait, bool* lost);
    // After a change the file refuses for good: each held change on its own, so one bad value
    // loses only itself.
    bool StoreHeldOneByOne(bool* lost);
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
    sqlite3_stmt* m_all = nullptr;
    sqlite3_stmt* m_version = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_setValue = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    std::map<std::string, Row, std::less<>> m_rows;  // the table as the store sees it
    bool m_loaded = false;                           // m_rows holds the whole table
    std::int64_t m_dataVersion = 0;                  // of the file when m_rows was read
    WalCommitWatch m_watch;
    // The index header seen just before data_version last matched m_rows: while the header
    // stays the same, nobody committed since.
    std::optional<WalCommitWatch::Header> m_seen;
    std::optional<WalCommitWatch::Header> m_besideBefore;  // as the table beside began writing
    bool m_versionMoved = false;  // the table beside committed since m_dataVersion was read
    int m_autoCheckpoint = 0;      // frames in the log that make a commit fold it back
    bool m_wroteFrames = false;    // the last commit wrote to the log
    int m_batchDepth = 0;
    bool m_checkedInBatch = false;
    std::set<std::string, std::less<>> m_warned;  // keys whose odd stored value was reported
    std::mutex m_mutex;
};

}  // namespace vx
