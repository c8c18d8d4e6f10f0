#include "game/services/SocialManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/flight/AstronautManager.h"
#include "game/frame/GameSave.h"
#include "game/services/LocalSocialService.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"

void SocialManager::ReportProgress(const std::string& id, double progress) {
    LocalSocialService::ReportProgress(id, progress);
}

void SocialManager::ReportHighscore(long long score, int id) {
    if (!LeaderboardID::Valid(id)) {
        vx::Log::Warning("There is no leaderboard " + std::to_string(id) + "; score ignored.");
        return;
    }
    LocalSocialService::ReportScore(LeaderboardID::ID(id), score);
}

namespace {
void OpenOnGeneric(Popup::Type type) {
    PopupManager* manager = PopupManager::Of(Popup::Parent::Generic);
    Popup* popup = manager ? manager->GetPopupByType(type) : nullptr;
    if (!popup) {
        vx::Log::Warning("There is no " + std::string(Popup::TypeName(type)) + " screen here.");
        return;
    }
    manager->OpenPopup(popup, false);
}
}  // namespace

void SocialManager::ShowAchievementsUI() {
    OpenOnGeneric(Popup::Type::Achievements);
}

void SocialManager::ShowLeaderboardUI() {
    OpenOnGeneric(Popup::Type::Leaderboards);
}

void SocialManager::Install() {
    static bool installed = false;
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
