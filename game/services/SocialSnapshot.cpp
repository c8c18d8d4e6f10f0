/*
 * Fills the game's part of the automation snapshot with each achievement's unlocked flag and
 * report count, each leaderboard's best value and the path of the last shared picture. The values
 * are gathered when the provider runs, not when it is registered.
 */
#include "game/services/SocialSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "game/services/LocalSocialService.h"
#include "game/services/SocialServices.h"

namespace {
// Negative while no provider is registered.
int g_provider = -1;
}  // namespace

void RegisterSocialSnapshot() {
    // Registering again replaces the earlier provider, so two of them never fill the same keys.
    if (g_provider >= 0) vx::Snapshot::RemoveGameProvider(g_provider);
    g_provider = vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        // Must live until the reads below are done, since its destructor ends the shared read
        // transaction.
        const SocialStore::ReadingTogether reading(LocalSocialService::Store());
        nlohmann::json achievements = nlohmann::json::object();
        for (int i = 0; i < AchievementIDs::Count; ++i) {
            const auto id = AchievementIDs::ID(i);
            const SocialStore::Achievement a =
                LocalSocialService::Store().GetAchievement(AchievementIDs::GetPlatformID(id));
            achievements[std::string(AchievementIDs::GetPlatformID(id))] = {
                {"unlocked", a.unlockedAt.has_value()}, {"reports", a.reports}};
        }
        game["achievements"] = std::move(achievements);
        nlohmann::json boards = nlohmann::json::object();
        for (int i = 0; i < LeaderboardID::Count; ++i) {
            const auto board = LeaderboardID::ID(i);
            const auto best = LocalSocialService::Best(board);
            // A board without a best becomes null, so it can be told from a best of 0.
            boards[std::string(LeaderboardID::GetPlatformID(board))] =
                best ? nlohmann::json(*best) : nlohmann::json(nullptr);
        }
        game["leaderboards"] = std::move(boards);
        const auto& share = SocialServices::LastSharePath;
        game["lastShare"] = share ? nlohmann::json(share->string()) : nlohmann::json(nullptr);
    });
}
