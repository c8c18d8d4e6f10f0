#include "game/services/AdManager.h"

#include "engine/platform/Log.h"
#include "game/flight/MetaData.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/ui/TutorialManager.h"

void AdManager::SetCallbacks(Action success, Action failed) {
    OnRewardedAdSuccess = std::move(success);
    OnRewardedAdFailed = std::move(failed);
}

void AdManager::ResetCallbacks() {
    OnRewardedAdSuccess = nullptr;
    OnRewardedAdFailed = nullptr;
}

void AdManager::ShowRewardedVideo() {
    // No video host is attached yet: the request is reported as failed, never as paid, so a
    // popup cannot hand out a reward for a video nobody watched.
    vx::Log::Info("看视频获得奖励========================");
    Action failed = OnRewardedAdFailed;
    ResetCallbacks();
    if (failed) failed();
}

void AdManager::RequestReview() {
    if (Save::GetBool(SaveKeys::HasReviewBeenAsked, false)) return;
    vx::Log::Info("Requesting review...");
    Save::SetBool(SaveKeys::HasReviewBeenAsked, true);
}

void AdManager::OnLaunch() {
    MetaData::OnGameRoundStart();
}

void AdManager::OnLand() {
    if (TutorialManager::HasVisitedGalaxy() && MetaData::GameRound > 2) RequestReview();
}
