/*
 * Links the SDK's ad reports back to AdManager's static state: its two ad pointers and the stored
 * success action. The handlers that act read those statics when they are called, so an ad dropped
 * in the meantime is simply left alone.
 */
#include "game/services/AdListeners.h"

#include "engine/platform/Log.h"
#include "game/services/AdManager.h"

void RewardVideoAdListener::OnError(const std::string& error) {
    vx::Log::Info("OnError ===========" + error);
}
void RewardVideoAdListener::OnLoad() {
    vx::Log::Info("OnRewardVideoADLoad");
}
void RewardVideoAdListener::OnAdShow(const std::string& ad) {
    vx::Log::Info("OnAdShow ===========" + ad);
}
void RewardVideoAdListener::OnAdClick(const std::string& ad) {
    vx::Log::Info("OnAdClick ===========" + ad);
}
void RewardVideoAdListener::OnAdClose() {
    // The local copy keeps the ad alive through LoadAd even if the static is reset meanwhile.
    if (auto ad = AdManager::rewardVideoAd) ad->LoadAd();
}
void RewardVideoAdListener::OnVideoComplete() {
    vx::Log::Info("OnVideoComplete 视频给回调呀");
    if (AdManager::Action reward = AdManager::OnRewardedAdSuccess) reward();
}
void RewardVideoAdListener::OnVideoError(const std::string& error) {
    vx::Log::Info("OnVideoError" + error);
}

void IntersititialAdListener::OnError(const std::string& error) {
    vx::Log::Info("插屏OnError" + error);
    // With the static empty, a later OnAdClose finds no ad and loads nothing.
    AdManager::intersititialAd.reset();
}
void IntersititialAdListener::OnLoad() {
    vx::Log::Info("插屏OnIntersititialAdLoad");
}
void IntersititialAdListener::OnAdShow(const std::string&) {
    vx::Log::Info("插屏OnAdShow");
}
void IntersititialAdListener::OnAdClick(const std::string&) {
    vx::Log::Info("插屏被点击");
}
void IntersititialAdListener::OnAdClose() {
    vx::Log::Info("插屏被OnAdClose");
    if (auto ad = AdManager::intersititialAd) ad->LoadAd();
}
