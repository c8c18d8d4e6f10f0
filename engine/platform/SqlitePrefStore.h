#pragma once
// The preference store kept in an SQLite file (see PrefStore.h for the table). Writes run in
// autocommit mode, so each one is committed before it returns; WAL with synchronous=NORMAL keeps
// that at tens of microseconds while a crash of the game never loses a committed write.

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/PrefFileLock.h"
#include "engine/platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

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

private:
    enum class Kind { Int, Float, String };

    SqlitePrefStore(sqlite3* db, PrefFileLock lock);
    bool PrepareStatements(std::string* error);
    // Runs the cached lookup; true with the statement on the row when `key` holds `kind`.
    bool FindValue(std::string_view key, Kind kind);
    // Binds the key and kind, lets `bindValue` bind parameter 3, and commits.
    template <class BindValue>
    void Write(std::string_view key, Kind kind, BindValue&& bindValue);
    void RunDelete(sqlite3_stmt* stmt, std::string_view key, const char* what);
    void WarnOnce(std::string_view key, const std::string& message);

    sqlite3* m_db = nullptr;
    PrefFileLock m_lock;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_has = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::set<std::string, std::less<>> m_warned;  // keys whose odd stored value was reported
    std::mutex m_mutex;
};

}  // namespace vx
