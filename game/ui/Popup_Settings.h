#pragma once
// Settings: sound and vibration switches and the credits. Each opening asks the host for an
// interstitial.

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

class BetterButton;
namespace vx {
class Text;
}

class Popup_Settings : public Popup {
  public:
    // The credited names, in their first order; each opening rotates them by a random step.
    static const char* const Credits[3];

    // Scene data.
    vx::Ref<vx::Text> m_credits;
    vx::Ref<BetterButton> m_dimCloseButton;
    vx::Ref<vx::GameObject> m_buttonSignIn;
    vx::Ref<vx::GameObject> m_buttonHaptics;
    vx::Ref<vx::GameObject> m_buttonAchievements;

    void Open() override;
    void Close() override;
    // Button actions: the local service's screens; it has no account to sign in to.
    void OpenAchievements();
    void OpenLeaderboards();
    void SignIn() {}

    // The credits text for a rotation r of 0, 1 or 2.
    static std::string CreditsText(int r);
};
