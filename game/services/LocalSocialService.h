#pragma once
// The achievement and leaderboard service of a desktop player: what the facade reports lands in
// the save (SocialStore), and the first unlock of each achievement is announced once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/services/AchievementIDs.h"
#include "game/services/SocialStore.h"

class LocalSocialService {
public:
    // Opens the records in the save file (the app, after the preference store); until then, and
    // in tests, they live in memory.
    static void Open(const std::filesystem::path& file);
    static void UseMemory();
    static SocialStore& Store();

    // A report of an achievement's progress; 100 (or more) unlocks it.
    static void ReportProgress(std::string_view platformId, double progress);
    static void ReportScore(LeaderboardID::ID board, std::int64_t score);

    static bool Unlocked(AchievementIDs::ID id);
    static std::optional<std::int64_t> UnlockedAt(AchievementIDs::ID id);
    static std::int64_t Reports(AchievementIDs::ID id);
    static std::optional<std::int64_t> Best(LeaderboardID::ID board);

    // Raised once per achievement, at its first unlock.
    static inline vx::Event<AchievementIDs::ID> OnUnlocked;
};
