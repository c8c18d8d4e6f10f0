/*
 * Keeps achievement and score records in one replaceable SocialStore, which every report and query
 * reaches through Store(). Enum ids are turned into platform ids on the way to the store;
 * ReportProgress goes the other way to check the id it is given.
 */
#include "game/services/LocalSocialService.h"

#include <chrono>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files' globals start.
std::unique_ptr<SocialStore>& Slot() {
    static std::unique_ptr<SocialStore> store;
    return store;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(vx::Clock::Now().time_since_epoch())
        .count();
}

}  // namespace

void LocalSocialService::Open(const std::filesystem::path& file) {
    // The old store is destroyed here, so a reference obtained earlier from Store() must not be
    // kept across this call or UseMemory().
    Slot() = SocialStore::OpenFile(file);
}

void LocalSocialService::UseMemory() {
    Slot() = SocialStore::InMemory();
}

SocialStore& LocalSocialService::Store() {
    if (!Slot()) Slot() = SocialStore::InMemory();
    return *Slot();
}

void LocalSocialService::ReportProgress(std::string_view platformId, double progress) {
    const auto id = AchievementIDs::FromPlatformID(platformId);
    if (!id) {
        vx::Log::Warning("There is no achievement " + std::string(platformId) + "; report ignored.");
        return;
    }
    // Written as a negation so that NaN is turned away too; progress < 100.0 would let it through.
    if (!(progress >= 100.0)) return;  // partial progress is not kept
    // The store's answer decides whether listeners hear of it, so the record is made before
    // OnUnlocked runs.
    if (Store().ReportAchievement(platformId, NowSeconds())) {
        vx::Log::Info("Achievement unlocked: " + std::string(platformId));
        OnUnlocked.Invoke(*id);
    }
}

void LocalSocialService::ReportScore(LeaderboardID::ID board, std::int64_t score) {
    Store().SubmitScore(LeaderboardID::GetPlatformID(board), score);
}

bool LocalSocialService::Unlocked(AchievementIDs::ID id) {
    return UnlockedAt(id).has_value();
}

std::optional<std::int64_t> LocalSocialService::UnlockedAt(AchievementIDs::ID id) {
    return Store().GetAchievement(AchievementIDs::GetPlatformID(id)).unlockedAt;
}

std::int64_t LocalSocialService::Reports(AchievementIDs::ID id) {
    return Store().GetAchievement(AchievementIDs::GetPlatformID(id)).reports;
}

std::optional<std::int64_t> LocalSocialService::Best(LeaderboardID::ID board) {
    return Store().Best(LeaderboardID::GetPlatformID(board));
}
