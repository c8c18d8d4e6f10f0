#pragma once
// The key-value preference store: int, float and string values by key. Every write is committed
// before the call returns. A value stored under another kind reads as the caller's default.
//
// The file form is SQLite at <data dir>/prefs.sqlite3 with the fixed table
//   prefs(key TEXT PRIMARY KEY NOT NULL,
//         kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)
// which save tools outside the game read and write too.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // False when the last Set/Delete call could not be committed (the reason is logged), for
    // callers that report a refused write; reads never change it.
    bool LastWriteOk() const { return m_lastWriteOk; }

    // A store that lives in memory only (tests, and the fallback when no file can be used).
    static std::unique_ptr<PrefStore> InMemory();

    struct OpenResult {
        std::unique_ptr<PrefStore> store;  // never null: falls back to a fresh store
        std::string error;                 // empty when the file opened cleanly
        bool lockedByOther = false;        // another process holds this data dir's store
    };
    // Opens (or creates) the file store. A file that is not a database or is damaged is moved
    // aside (its new name says when), the error is logged and a fresh store is used. When another
    // process already uses the file, the result carries lockedByOther and an in-memory store, so
    // the second process can never corrupt the first one's save.
    //
    // The lock is the file `<file name without extension>.lock` in the same folder
    // (prefs.lock); it is held until the store is destroyed.
    static OpenResult OpenFile(const std::filesystem::path& file);

protected:
    bool m_lastWriteOk = true;
};

// The store the game uses; an in-memory one until the app installs the file store.
PrefStore& Prefs();
void SetPrefs(std::unique_ptr<PrefStore> store);

}  // namespace vx
