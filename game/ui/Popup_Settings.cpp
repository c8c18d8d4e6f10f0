/*
 * Opens the settings with their side effects: an ad request, two tutorial hints switched off and a
 * newly rotated credits text. The request goes out before the base Open with a callback that does
 * nothing, so no step here depends on the ad's outcome.
 */
#include "game/ui/Popup_Settings.h"

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/frame/Constants.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/SocialManager.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"

const char* const Popup_Settings::Credits[3] = {"林若溪", "Mateo Varga", "Priya Nandakumar"};

std::string Popup_Settings::CreditsText(int r) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        if (i) out += "\n";
        // The inner (r % 3 + 3) % 3 brings r into 0..2 even when it is negative, since % keeps the
        // sign in C++. For r = -1 it gives 2, and the names come out as Credits[2], Credits[0],
        // Credits[1].
        out += Credits[((r % 3 + 3) % 3 + i) % 3];
    }
    return out;
}

void Popup_Settings::Open() {
    vx::Log::Info("打开设置===================");
    if (AdsManagerInfo* bridge = AdsManagerInfo::Instance()) bridge->AddInsertScreenAds([] {});
    Popup::Open();
    if (UI_Generic* generic = UI_Generic::Instance())
        if (TutorialView* tutorial = generic->Tutorial()) {
            tutorial->SetHabitantsTutorial(false);
            tutorial->SetPopulationTargetTutorial(false);
        }
    if (m_credits) m_credits->SetText(CreditsText(Constants::GetTrueRandomInt(0, 3)));
    // The vibration switch stays: this platform's build shows it, and no achievements screen.
}

void Popup_Settings::Close() {
    Popup::Close();
}

void Popup_Settings::OpenAchievements() {
    SocialManager::ShowAchievementsUI();
}

void Popup_Settings::OpenLeaderboards() {
    SocialManager::ShowLeaderboardUI();
}
