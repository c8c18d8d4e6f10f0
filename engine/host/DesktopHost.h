#pragma once
// The desktop's stand-in for the phone application behind the bridge. It answers the game's
// commands the way the phone host does:
//   "6"  rewarded video: a full-screen countdown with a close control ("video-close"); watched to
//        the end it replies {"cmd":"8","flag":"1"}, closed early (or failing, see HostSettings)
//        {"cmd":"8","flag":"0"};
//   "7"  interstitial: answered at once with {"cmd":"9","flag":"1"}, since a desktop has no ad
//        network; with HostSettings::ShowInterstitials a brief full-screen card comes first
//        (at most one a minute; a request in between is answered at once);
//   "30" privacy terms: a card with the terms and a close control ("privacy-close");
//   "2"  init: remembered; anything else is recorded and otherwise ignored (no banner exists).
// It draws on its own canvas above every game canvas and survives scene loads.

#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace vx {

class Text;
class Image;
class GameObject;

class DesktopHost : public HostActivity {
  public:
    // The host of this run: created (and made current) the first time, found afterwards.
    static DesktopHost* Install();

    void receiveVemraMessage(const std::string& message) override;

    // Every command received, in order (for inspection and tests).
    const std::vector<std::string>& Received() const { return m_received; }
    bool Initialized() const { return m_initCount > 0; }
    int InitCount() const { return m_initCount; }

    bool VideoShowing() const { return m_videoShowing; }
    float VideoSecondsLeft() const { return m_videoLeft; }
    bool InterstitialShowing() const { return m_interstitialShowing; }
    bool PrivacyShowing() const { return m_privacyShowing; }

    // The player's early close of the video: no reward.
    void CloseVideo();
    void ClosePrivacy();
    // As a phone's back key over the host's own screens: it closes the video (unpaid) or the
    // privacy card, and is swallowed while an interstitial shows.
    bool OnBackPressed() override;

    // The game's privacy terms, as the privacy card shows them.
    static const char* PrivacyTerms();

    void Awake() override;
    void Update() override;

  private:
    void BuildOverlays();
    void StartVideo();
    void FinishVideo(bool watched);
    void StartInterstitial();
    void ShowPrivacy();
    void Refresh();

    std::vector<std::string> m_received;
    int m_initCount = 0;
    bool m_videoShowing = false;
    float m_videoLeft = 0;
    float m_videoLength = 0;
    bool m_interstitialShowing = false;
    float m_interstitialLeft = 0;
    double m_lastInterstitialAt = -1e9;  // unscaled time the last one was shown
    bool m_privacyShowing = false;

    Ref<GameObject> m_videoRoot, m_interstitialRoot, m_privacyRoot;
    Ref<Text> m_videoCountdown;
    Ref<Image> m_videoRing;
    Ref<Image> m_interstitialBar;
};

}  // namespace vx
