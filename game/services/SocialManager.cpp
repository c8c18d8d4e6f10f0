#include "game/services/SocialManager.h"

#include <string>

#include "engine/platform/Log.h"

// The local backend keeps no service account: a report is a log line.
void SocialManager::ReportProgress(const std::string& id, double progress) {
    vx::Log::Info("Achievement " + id + " progress " + std::to_string(progress));
}

void SocialManager::ReportHighscore(long long score, int id) {
    vx::Log::Info("Leaderboard " + std::to_string(id) + " score " + std::to_string(score));
}
