/*
 * Prepares the two SDK ads at start-up and runs rewarded videos through the host bridge. A popup
 * stores its actions with SetCallbacks and calls ShowRewardedVideo; the bridge then leads either
 * to PayReward after its wait or to OnVideoClosed with false. The flag s_rewardPending links these
 * steps: the request sets it and whichever outcome comes first clears it. Round launches and
 * landings arrive as events.
 */
#include "game/services/AdManager.h"

#include "engine/core/Time.h"
#include "engine/host/AdNetwork.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MetaData.h"
#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/services/AdListeners.h"
#include "game/services/AdsManagerInfo.h"

void AdManager::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    // In Awake, as the round reached the ads directly, enabled or not.
    m_launchSub = vx::Subscription(GameCugtas::OnRoundLaunched, [this] { OnLaunch(); });
    m_landingSub = vx::Subscription(GameCugtas::OnLandingStored, [this] { OnLand(); });
    if (m_initialized) return;
    vx::AdMediation::PreloadRewardedVideo();
    rewardVideoAd = std::make_shared<vx::SdkAd>(vx::SdkAd::Kind::RewardVideo,
                                                vx::AdRequest{m_rewardedPlacementId, ""});
    // The listener goes in before LoadAd, so reports made during loading can reach it.
    rewardVideoAd->SetListener(std::make_shared<RewardVideoAdListener>());
    rewardVideoAd->LoadAd();
    intersititialAd = std::make_shared<vx::SdkAd>(vx::SdkAd::Kind::Interstitial,
                                                  vx::AdRequest{m_interstitialPlacementId, ""});
    // Held while loading: the listener drops the static on an error.
    std::shared_ptr<vx::SdkAd> interstitial = intersititialAd;
    interstitial->SetListener(std::make_shared<IntersititialAdListener>());
    interstitial->LoadAd();
    m_initialized = true;
}

void AdManager::OnEnable() {
    m_videoClosedSub =
        vx::Subscription(AdsManagerInfo::OnVideoClosed, [this](bool paid) { OnVideoClosed(paid); });
}

void AdManager::OnDisable() {
    m_videoClosedSub.Reset();
}

void AdManager::Update() {
    // A duplicate stays silent, or one key press would reach the mediation twice.
    if (IsDuplicate()) return;
    if (vx::Input::GetKeyUp("Escape")) vx::AdMediation::OnBackPressed();
}

void AdManager::SetCallbacks(Action success, Action failed) {
    OnRewardedAdSuccess = std::move(success);
    OnRewardedAdFailed = std::move(failed);
}

void AdManager::ResetCallbacks() {
    OnRewardedAdSuccess = nullptr;
    OnRewardedAdFailed = nullptr;
}

void AdManager::OnDestroyVideo() {
    rewardVideoAd.reset();
}

void AdManager::OnDestroyIntersititialAD() {
    intersititialAd.reset();
}

bool AdManager::CanAskForVideo() {
    const AdsManagerInfo* bridge = AdsManagerInfo::Instance();
    // Without a bridge no reward can be waiting, so the answer is yes and ShowRewardedVideo then
    // reports the failure.
    if (!bridge || !bridge->VideoCallbackRunning()) return true;
    vx::Log::Info("A reward is on its way; the request for another video waits for it.");
    return false;
}

void AdManager::ShowRewardedVideo() {
    vx::Log::Info("看视频获得奖励========================");
    AdsManagerInfo* bridge = AdsManagerInfo::Instance();
    if (!bridge || !bridge->isOpen) {
        // Nothing can show a video: the popup hears at once that no reward comes.
        vx::Log::Warning("No host bridge to show a video; the video counts as failed.");
        s_rewardPending = false;
        if (Action failed = OnRewardedAdFailed) failed();
        return;
    }
    // Set before the bridge is called: a reply that arrives during the call would otherwise find
    // no request pending, and OnVideoClosed would ignore it.
    s_rewardPending = true;
    // Runs when the host confirms the video, so it looks the bridge up again instead of keeping a
    // pointer that may be stale by then.
    bridge->PlayAdsVideo([] {
        if (AdsManagerInfo* b = AdsManagerInfo::Instance()) b->ShowVideoCallBack();
    });
}

void AdManager::PayReward() {
    // Cleared first, so a reward that asks for another video leaves that new request pending.
    s_rewardPending = false;
    // A copy: the reward may set new callbacks while it runs.
    if (Action reward = OnRewardedAdSuccess) reward();
}

void AdManager::OnVideoClosed(bool paid) {
    // A paid video is settled by PayReward after the wait. A second unpaid reply finds the flag
    // already false, so the failure action runs once per request.
    if (paid || !s_rewardPending) return;
    s_rewardPending = false;
    if (Action failed = OnRewardedAdFailed) failed();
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
    // Above 2 means from a GameRound of 3 on.
    if (GameSave::HasVisitedGalaxy() && MetaData::GameRound > 2) RequestReview();
}

void AdManager::OnTolvikInterstitialLoaded() {
    vx::Time::SetTimeScale(0);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetTemporaryMuted(true);
}

void AdManager::OnTolvikInterstitialClosed() {
    vx::Time::SetTimeScale(1);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetTemporaryMuted(false);
}
