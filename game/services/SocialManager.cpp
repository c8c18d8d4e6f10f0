/*
 * Passes achievement and score reports on to LocalSocialService and asks listeners to open the
 * matching screens. Install connects three game events to the leaderboards, and those reports take
 * the same checked path through ReportHighscore as direct calls.
 */
#include "game/services/SocialManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/flight/AstronautManager.h"
#include "game/frame/GameSave.h"
#include "game/services/LocalSocialService.h"

void SocialManager::ReportProgress(const std::string& id, double progress) {
    LocalSocialService::ReportProgress(id, progress);
}

void SocialManager::ReportHighscore(long long score, int id) {
    // Checked as a plain number before the cast, so only known boards reach the service.
    if (!LeaderboardID::Valid(id)) {
        vx::Log::Warning("There is no leaderboard " + std::to_string(id) + "; score ignored.");
        return;
    }
    LocalSocialService::ReportScore(LeaderboardID::ID(id), score);
}

namespace {
void RequestPage(SocialManager::Page page, const char* name) {
    // Listeners answer through this reference. It starts false, so having no listener at all
    // counts as not opened.
    bool opened = false;
    SocialManager::OnPageRequested(page, opened);
    if (!opened) vx::Log::Warning(std::string("There is no ") + name + " screen here.");
}
}  // namespace

void SocialManager::ShowAchievementsUI() {
    RequestPage(Page::Achievements, "Achievements");
}

void SocialManager::ShowLeaderboardUI() {
    RequestPage(Page::Leaderboards, "Leaderboards");
}

void SocialManager::Install() {
    static bool installed = false;
    // The handlers are never removed, so a second pass would submit each report twice.
    if (installed) return;
    installed = true;
    GameSave::OnHighestAltitudeReport.Add([](long long score) {
        ReportHighscore(score, int(LeaderboardID::ID::HighestAltitude));
    });
    GameSave::OnHighestPopulationReport.Add([](long long population) {
        ReportHighscore(population, int(LeaderboardID::ID::HighestPopulation));
    });
    AstronautManager::OnDeadAstronautsReport.Add([](long long lost) {
        ReportHighscore(lost, int(LeaderboardID::ID::DeadAstronauts));
    });
}
