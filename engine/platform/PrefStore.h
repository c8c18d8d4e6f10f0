#pragma once
// The key-value preference store: int, float and string values by key. Every write is committed
// before the call returns, except inside a batch (BeginBatch), which stores its writes together
// when it ends. A value stored under another kind reads as the caller's default.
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
    // callers that report a refused write; reads never change it. Inside a batch a write is
    // committed when the batch ends: false then means the file refuses writes (Problem()), or
    // that the last batch's could not all be stored.
    bool LastWriteOk() const { return m_lastWriteOk; }

    // What keeps writes from reaching the file now. Writes the file refuses for one of these
    // reasons are held in memory (reads see them, nothing is lost while the game runs) and are
    // stored as soon as the file can be written again; the store retries by itself as writes
    // come in, at most every couple of seconds.
    enum class WriteProblem {
        None,      // every write so far is stored
        ReadOnly,  // the data dir or the save cannot be written (permissions, read-only disk)
        NoSpace,   // the disk is full
        Other,     // another failure of the file (locked by a tool, I/O error)
        MemoryOnly,  // no file could be used at all: nothing of this run will be saved
    };
    virtual WriteProblem Problem() { return WriteProblem::None; }
    // Tries to store the held writes now; true when none are left.
    virtual bool FlushPending() { return true; }
    // How many keys have changes that are not stored yet.
    virtual std::size_t PendingCount() { return 0; }

    // A batch groups the reads and writes of one frame of the game. Inside it, writes are kept
    // in memory (reads see them at once) and stored in one transaction when the outermost batch
    // ends, with the same holding and retrying as a single write the file refuses; and the file
    // is looked at for changes by save tools once, at the batch's first read, instead of at
    // every read. Outside a batch every write is committed before the call returns and every
    // read sees what a tool stored just before it. Batches nest; an end without a begin does
    // nothing.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // For another connection of this process that writes its own table (never this one's) in
    // `file`: told once it holds the write lock of its transaction, and again once that commit
    // returned (`wrote`: it changed a row), so the store need not read its table again
    // because of it. Anything else committed meanwhile is still seen.
    virtual void TableBesideWriting(const std::filesystem::path& file) { (void)file; }
    virtual void TableBesideCommitted(bool wrote) { (void)wrote; }

    // A store that lives in memory only (tests, and the fallback when no file can be used,
    // which reports MemoryOnly as its problem).
    static std::unique_ptr<PrefStore> InMemory(WriteProblem problem = WriteProblem::None);

    struct OpenResult {
        std::unique_ptr<PrefStore> store;  // never null: falls back to a fresh store
        std::string error;                 // empty when the file opened cleanly
        bool lockedByOther = false;        // another process holds this data dir's store
    };
    // Opens (or creates) the file store. A file that is not a database or is damaged is moved
    // aside (its new name says when), the error is logged and a fresh store is used. A save that
    // can be read but not written (read-only folder, full disk) is opened read-only: the player
    // keeps their progress, Problem() says why nothing is stored, and changes are held until
    // the file can be written. When another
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

// A batch on the installed store for the life of this object (one frame of the game loop). It
// holds no reference: a store installed meanwhile only sees an end it ignores, and the store it
// replaced stored its writes when it closed.
class PrefBatch {
public:
    PrefBatch() { Prefs().BeginBatch(); }
    ~PrefBatch() { Prefs().EndBatch(); }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;
};

}  // namespace vx
