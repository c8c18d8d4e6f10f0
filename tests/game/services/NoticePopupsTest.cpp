/*
 * Drives the popups with simulated taps and back-key presses and checks what they show, store and
 * send over the bridge. The scene tests call Build first, because the fixture's SetUp only resets
 * shared state and creates no scene. They then alternate taps with stretches of game time, so that
 * opening and closing can finish before the popup stack is read. Opening the settings also asks
 * the host for an interstitial, which is why several tests wait two seconds before the next tap.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "engine/automation/Snapshot.h"
#include "engine/platform/TrueRandom.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/economy/Ranks.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/services/PushNotifications.h"
#include "game/services/ServicesSnapshot.h"
#include "game/services/SocialManager.h"
#include "game/solarsystem/SolarSystem.h"
#include "game/ui/PopupSnapshot.h"
#include "game/ui/Popup_LevelUp.h"
#include "game/ui/Popup_NotificationPrompt.h"
#include "game/ui/Popup_QuitDialog.h"
#include "game/ui/Popup_Settings.h"
#include "tests/game/services/PopupSceneFixture.h"

namespace servicestest {
namespace {

using Type = Popup::Type;

TEST(SettingsCreditsTest, EachDrawRotatesTheThreeNames) {
    const std::string a = Popup_Settings::Credits[0], b = Popup_Settings::Credits[1],
                      c = Popup_Settings::Credits[2];
    // The argument is the index of the name that comes first, and the rest follow in a circle: 1
    // gives b, c, a. Only these three of the six possible orders occur.
    EXPECT_EQ(Popup_Settings::CreditsText(0), a + "\n" + b + "\n" + c);
    EXPECT_EQ(Popup_Settings::CreditsText(1), b + "\n" + c + "\n" + a);
    EXPECT_EQ(Popup_Settings::CreditsText(2), c + "\n" + a + "\n" + b);
}

TEST_F(PopupScene, EachOpeningOfTheSettingsAsksForOneInterstitial) {
    Build();
    std::set<std::string> orders;
    for (int i = 0; i < 6; ++i) {
        // A different but fixed seed for each opening, so the credits can vary while the test
        // stays repeatable.
        vx::TrueRandom::Seed(100 + i);
        Tap("settings");
        StepSeconds(0.4f);
        auto* settings = dynamic_cast<Popup_Settings*>(Generic().Top());
        ASSERT_NE(settings, nullptr);
        // The sent log keeps only twenty messages. Six requests and the init fit within that, so
        // this count is exact.
        EXPECT_EQ(SentCount(R"({"cmd":"7"})"), i + 1);
        // Answered without a card on a desktop: nothing covers the settings.
        EXPECT_FALSE(host->InterstitialShowing());
        orders.insert(settings->m_credits->GetText());
        // The host's interstitial comes and goes over it; then the settings close.
        StepSeconds(2.0f);
        EXPECT_FALSE(host->InterstitialShowing());
        Tap("close");
        StepSeconds(0.4f);
    }
    EXPECT_EQ(log.Count("打开设置==================="), 6);
    // Checks that the order really varies between openings. The loop below then checks that each
    // order is one of the three rotations.
    EXPECT_GT(orders.size(), 1u);
    for (const auto& o : orders)
        EXPECT_TRUE(o == Popup_Settings::CreditsText(0) || o == Popup_Settings::CreditsText(1) ||
                    o == Popup_Settings::CreditsText(2))
            << o;
}

TEST_F(PopupScene, TheSettingsSwitchSoundAndVibration) {
    Build();
    Tap("settings");
    StepSeconds(2.0f);  // past the interstitial
    ASSERT_FALSE(AudioManager::IsSFXMuted());
    ASSERT_TRUE(HapticsManager::IsHapticsEnabled());
    Tap("sound");
    Tap("vibration");
    EXPECT_TRUE(AudioManager::IsSFXMuted());
    EXPECT_FALSE(HapticsManager::IsHapticsEnabled());
    // The second tap turns the sound back on, so the button toggles rather than only muting.
    Tap("sound");
    EXPECT_FALSE(AudioManager::IsSFXMuted());
}

TEST_F(PopupScene, TheSettingsOpenTheSocialServicesPages) {
    Build();
    for (auto [button, type] : {std::pair{"achievements", Type::Achievements},
                                std::pair{"leaderboards", Type::Leaderboards}}) {
        Tap("settings");
        StepSeconds(2.0f);  // past the interstitial
        Tap(button);
        StepSeconds(0.4f);
        ASSERT_NE(Generic().Top(), nullptr) << button;
        EXPECT_EQ(Generic().Top()->m_type, type) << button;
        // The page was opened from the settings, so more than one popup may need closing. The
        // limit of three means a popup that refuses to close fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 3 && Generic().Top(); ++i) {
            Generic().CloseTopPopup();
            StepSeconds(0.4f);
        }
        ASSERT_TRUE(Generic().Stack().empty()) << button;
    }
    // Zero lines here means both buttons found a page to open.
    EXPECT_EQ(log.Count("There is no Achievements screen here."), 0);
    EXPECT_EQ(log.Count("There is no Leaderboards screen here."), 0);
    // Without the shared screen there is no page to open: said so, and nothing else happens.
    vx::GameObject::Destroy(&UI_Generic::Instance()->gameObject());
    Step();
    SocialManager::ShowLeaderboardUI();
    EXPECT_EQ(log.Count("There is no Leaderboards screen here."), 1);
}

TEST_F(PopupScene, TheQuitDialogIsAnInvisibleStackEntry) {
    Build();
    auto* quit = Find<Popup_QuitDialog>(Generic(), Type::QuitDialog);
    ASSERT_TRUE(quit);
    // Counted before the dialog opens, so an equal count afterwards shows that it adds no visible
    // label.
    const auto labelsBefore = vx::UiAutomation::VisibleLabels().size();
    // Two presses in a row still leave a single entry on the stack, and its opening is logged
    // once.
    BackKey();
    BackKey();
    ASSERT_EQ(Generic().Stack(), std::vector<Popup*>{quit});
    EXPECT_FALSE(quit->IsShown());
    EXPECT_EQ(vx::UiAutomation::VisibleLabels().size(), labelsBefore);
    EXPECT_EQ(log.Count("显示退出界面------------------------"), 1);

    // Another popup covers it and, when it closes, the dialog "opens" again (logging only).
    Tap("settings");
    StepSeconds(2.0f);  // past the host's interstitial
    EXPECT_EQ(Generic().Stack().size(), 2u);
    Tap("close");
    StepSeconds(0.5f);
    ASSERT_EQ(Generic().Stack(), std::vector<Popup*>{quit});
    EXPECT_EQ(log.Count("显示退出界面------------------------"), 2);
    // The next back press removes it for good and gives the key its default action again.
    BackKey();
    EXPECT_TRUE(Generic().Stack().empty());
    BackKey();
    EXPECT_EQ(Generic().Stack(), std::vector<Popup*>{quit});
    // Cancel is the other way off the stack, besides the back key.
    quit->Cancel();
    Step();
    EXPECT_TRUE(Generic().Stack().empty());
}

TEST_F(PopupScene, TheNotificationPromptStoresTheAnswer) {
    Build();
    Open<Popup_NotificationPrompt>(Generic(), Type::NotificationPrompt);
    Tap("decline");
    StepSeconds(0.4f);
    EXPECT_FALSE(GameSave::IsNotificationsEnabled());
    // Declining still writes the key, so a stored "no" can be told apart from a question never
    // answered.
    EXPECT_TRUE(Save::HasKey(SaveKeys::NotificationsEnabled));
    EXPECT_FALSE(vx::LocalNotifications::IsInitialized());
    EXPECT_TRUE(Generic().Stack().empty());

    // Reached from the settings through its open button.
    Tap("settings");
    StepSeconds(2.0f);
    Tap("notifications");
    StepSeconds(0.4f);
    ASSERT_NE(dynamic_cast<Popup_NotificationPrompt*>(Generic().Top()), nullptr);
    Tap("accept");
    StepSeconds(0.4f);
    EXPECT_TRUE(GameSave::IsNotificationsEnabled());
    // Accepting also starts the notification service, which declining left alone.
    EXPECT_TRUE(vx::LocalNotifications::IsInitialized());
    // The prompt was opened on top of the settings, so closing it makes them the top popup again.
    EXPECT_NE(dynamic_cast<Popup_Settings*>(Generic().Top()), nullptr);
}

TEST_F(PopupScene, TheLevelUpNoticeShowsTheRanksTitle) {
    Build();
    auto* popup = Find<Popup_LevelUp>(Generic(), Type::LevelUp);
    ASSERT_TRUE(popup);
    // A rank-up opens it a second later, filled with the new title.
    Ranks::CurrentRank = Status{"星际飞行员", 7};
    SolarSystem::OnLevelUp();
    StepSeconds(1.5f);
    EXPECT_EQ(Generic().Top(), popup);
    EXPECT_EQ(popup->m_titleText->GetText(), "星际飞行员");
}

TEST_F(PopupScene, TheSnapshotReportsPopupsRewardsAndTheBridge) {
    Build();
    // Both registrations come before TakeGame, since they supply the popup and bridge entries read
    // below.
    RegisterServicesSnapshot();
    RegisterPopupSnapshot();
    Tap("settings");
    StepSeconds(2.0f);
    Tap("help");
    StepSeconds(0.4f);
    nlohmann::json game = vx::Snapshot::TakeGame();
    // The list runs from the bottom of the stack to the top.
    EXPECT_EQ(game["openPopups"], nlohmann::json::array({"Settings", "Help"}));
    // Reading a missing key on this non-const json object yields null, so an absent entry would
    // fail the comparison.
    EXPECT_EQ(game["pendingReward"], false);
    EXPECT_EQ(game["bridgeLog"]["sent"].back(), R"({"cmd":"7"})");
    EXPECT_EQ(game["bridgeLog"]["received"].back(), R"({"cmd":"9","flag":"1"})");

    // Back on the settings, which open (and so ask for an interstitial) again.
    Tap("close");
    StepSeconds(2.0f);
    EXPECT_EQ(SentCount(R"({"cmd":"7"})"), 2);
    Tap("close");
    StepSeconds(0.4f);
    Open<Popup>(Generic(), Type::EarthTransmission);
    Tap("watch");
    // The video lasts 0.5 s, so this stops half a second into the bridge's two-second wait, with
    // the reward owed but not yet paid.
    StepSeconds(kVideo + 0.5f);
    game = vx::Snapshot::TakeGame();
    EXPECT_EQ(game["pendingReward"], true);
    // Brings the time since the tap to about 3 s, past the 2.5 s that the video and the wait take
    // together.
    StepSeconds(2.0f);
    game = vx::Snapshot::TakeGame();
    EXPECT_EQ(game["pendingReward"], false);
    // Only a lower bound, since the countdown may already be running when the snapshot is taken.
    EXPECT_GT(game["doubleIncomeSecondsLeft"].get<float>(), 14000.0f);
    // The reward from this popup goes to the double-income timer alone.
    EXPECT_EQ(game["voyagerIncomeSecondsLeft"].get<float>(), 0.0f);
}

}  // namespace
}  // namespace servicestest
