#pragma once
// Rewarded videos and the launch/landing pacing of interstitials.

#include <functional>

#include "engine/core/SingletonBehaviour.h"

class AdManager : public vx::SingletonBehaviour<AdManager> {
public:
    using Action = std::function<void()>;
    static inline Action OnRewardedAdSuccess;
    static inline Action OnRewardedAdFailed;

    static void SetCallbacks(Action success, Action failed);
    static void ShowRewardedVideo();
    static void ResetCallbacks();
    static void RequestReview();

    void OnLaunch();
    void OnLand();
};
