#pragma once
// The local achievement and leaderboard service's records: each achievement's first unlock time
// and report count, each leaderboard's best value. They live in their own table of the save file,
//   social(kind TEXT ('achievement' | 'leaderboard'), id TEXT, unlocked_at INTEGER (Unix seconds),
//          reports INTEGER, best INTEGER, PRIMARY KEY (kind, id))
// beside the preference table, which this class never touches. Every write is committed before
// the call returns. A table of another shape or with values of the wrong kind is renamed to
// social_damaged_YYYYMMDD_HHMMSS (logged) and a fresh one is started; a file that cannot be used
// at all leaves the records in memory for this run.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SocialStore {
public:
    struct Achievement {
        std::optional<std::int64_t> unlockedAt;  // Unix seconds of the first unlock
        std::int64_t reports = 0;
    };

    ~SocialStore();
    SocialStore(const SocialStore&) = delete;
    SocialStore& operator=(const SocialStore&) = delete;

    // Never null. `error` (optional) receives what was logged when the file was damaged or could
    // not be used.
    static std::unique_ptr<SocialStore> OpenFile(const std::filesystem::path& file,
                                                 std::string* error = nullptr);
    static std::unique_ptr<SocialStore> InMemory();

    // Counts a report; the first one stores `now` as the unlock time. True for that first one.
    bool ReportAchievement(std::string_view id, std::int64_t now);
    Achievement GetAchievement(std::string_view id);
    // Keeps the higher of the stored best and `value`; true when `value` is a new best.
    bool SubmitScore(std::string_view board, std::int64_t value);
    std::optional<std::int64_t> Best(std::string_view board);
    // Forgets every record (a wiped save).
    void Clear();

    bool InFile() const { return m_inFile; }

    // The reads made while it lives see the file through one read transaction (one pair of
    // file locks instead of one per read); nothing when a transaction is open already.
    class ReadingTogether {
    public:
        explicit ReadingTogether(SocialStore& store);
        ~ReadingTogether();
        ReadingTogether(const ReadingTogether&) = delete;
        ReadingTogether& operator=(const ReadingTogether&) = delete;

    private:
        SocialStore& m_store;
        bool m_open = false;
    };

private:
    SocialStore(sqlite3* db, bool inFile);
    // A write transaction around one change, when none is open: true when begun. The
    // preference store beside the table is told, so it need not read its own again for it.
    bool BeginWrite();
    // Ends what BeginWrite began after the change gave `rc` (`changed`: it changed a row);
    // the commit's result when the change went through, with `error` set on a failure.
    int EndWrite(int rc, bool changed, std::string* error);
    bool Exec(const char* sql);
    sqlite3* m_db;
    bool m_inFile;
    std::filesystem::path m_file;
    // The statements every report, score and snapshot goes through, prepared once (parsing one costs
    // more than running it) and finalised before the connection closes.
    enum Kept { kReport, kGet, kSubmit, kBest, kBegin, kBeginWrite, kCommit, kRollback, kKeptCount };
    int StepKept(Kept which, const char* sql);
    std::array<sqlite3_stmt*, kKeptCount> m_kept{};
};
