#pragma once
// How the desktop host behaves, so scripted runs can decide what its stand-in ads do
// (the app sets these from --host-video-seconds and --host-video-fail).

namespace vx {

struct HostSettings {
    // Length of the stand-in rewarded video, in seconds of real (unscaled) time.
    static inline float VideoSeconds = 5.0f;
    // Every video the host is asked for fails at once, as an ad network without fill would.
    static inline bool VideoFail = false;
    // A desktop has no ad network: an interstitial request is answered at once, with nothing
    // shown, unless this is set (--host-interstitials) to see the stand-in card.
    static inline bool ShowInterstitials = false;
    // How long the stand-in interstitial stays on screen.
    static inline float InterstitialSeconds = 1.5f;
    // An ad network caps how often interstitials show: a request within this many seconds of
    // the last one shown is answered at once with nothing shown.
    static inline float InterstitialMinGapSeconds = 60.0f;

    // The video length actually used: a value that is not a number or is negative reads as 0
    // (the video completes at once), and anything above an hour as an hour.
    static float EffectiveVideoSeconds();
    static void Reset();
};

}  // namespace vx
