#pragma once
// The game side of advertising: prepares the ad packages once, runs the rewarded-video flow for
// the popups that pay for a video, counts rounds at each launch, records the review request,
// and hands the device back key to the mediation package.
//
// A video the host reports as not paid (code 8 without flag "1") leaves the bridge's pending
// actions as they are; this manager hears of it through the bridge's OnVideoClosed and runs
// the asking popup's failure action, which opens the ad-failed popup. So a closed or failed
// video tells the player no reward was paid, and a later paid video still pays.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

namespace vx {
class SdkAd;
}

class AdManager : public vx::SingletonBehaviour<AdManager> {
  public:
    using Action = std::function<void()>;
    static inline Action OnRewardedAdSuccess;
    static inline Action OnRewardedAdFailed;

    // The SDK's ad objects, made at start-up; either may be dropped (none).
    static inline std::shared_ptr<vx::SdkAd> rewardVideoAd;
    static inline std::shared_ptr<vx::SdkAd> intersititialAd;

    // Settings: placement ids of the SDK (11 lowercase hexadecimal characters).
    std::string m_rewardedPlacementId = "3fa91c07d2e";
    std::string m_interstitialPlacementId = "b84e20c6a15";

    static void SetCallbacks(Action success, Action failed);
    static void ShowRewardedVideo();
    // False (and logged) while a confirmed video's reward waits out its two seconds: another video
    // then would replace the actions that reward is paid through, and a second tap paid twice.
    static bool CanAskForVideo();
    static void ResetCallbacks();
    static void OnDestroyVideo();
    static void OnDestroyIntersititialAD();
    static void RequestReview();

    // A video has been asked for and has neither paid nor failed yet.
    static bool RewardPending() { return s_rewardPending; }
    // The bridge's wait after a confirmed video has ended: the reward is paid now.
    static void PayReward();

    void OnLaunch();
    void OnLand();

    // The cross-promotion interstitial pauses and mutes the game while it is up.
    void OnTolvikInterstitialLoaded();
    void OnTolvikInterstitialClosed();

    bool Initialized() const { return m_initialized; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnVideoClosed(bool paid);

    bool m_initialized = false;
    vx::Subscription m_videoClosedSub, m_launchSub, m_landingSub;
    static inline bool s_rewardPending = false;
};
