/*
 * Checks the scheduling of local notifications: their texts, ids and delays, and how a start of
 * the app clears them. Tests call the static setup functions directly, or StartApp for behaviour
 * tied to the component, then read the scheduled list and the call history back from
 * vx::LocalNotifications. That state is class-wide and outlives an engine, so the fixture resets
 * it around each test, while a restart within a test keeps it.
 */
#include <set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/LocalNotifications.h"
#include "engine/platform/TrueRandom.h"
#include "game/frame/GameSave.h"
#include "game/services/PushNotifications.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace servicestest {
namespace {

using Kind = vx::LocalNotifications::CallKind;

class PushNotificationsTest : public testsupport::FreshStore {
  protected:
    void SetUp() override {
        FreshStore::SetUp();
        vx::LocalNotifications::Reset();
    }
    void TearDown() override {
        vx::LocalNotifications::Reset();
        FreshStore::TearDown();
    }
    // A start of the app: a fresh engine with the notifications object.
    void StartApp() {
        // Assigning the result of make_unique alone would construct the new engine before the old
        // one is destroyed.
        engine.reset();  // one engine at a time
        engine = std::make_unique<vx::Engine>();
        vx::GameObject::Create("PushNotifications")->AddComponent<PushNotifications>();
    }
    // Declared before the engine, so it is destroyed later and still exists while the engine shuts
    // down.
    testsupport::LogCapture log;
    std::unique_ptr<vx::Engine> engine = std::make_unique<vx::Engine>();
};

TEST_F(PushNotificationsTest, EachNotificationUsesOneRowOfItsTableAndItsIdAndDelay) {
    using Pair = std::pair<std::string, std::string>;
    const std::set<Pair> weekly = {
        {"A Hyper-Intelligent Callback", "This timeline activates all insane launches!"},
        {"Call to Pass the Butter", "Saddle up the universe and go for an adventure!"},
        {"Transmission from Space", "Space feels so lonely... So much emptiness..."}};
    const std::set<Pair> offline = {
        {"Cash Overflow!", "Ahem. Maybe time to launch?"},
        {"Space Bank Full!",
         "Your account is full of fruit from habitants. They want you to invent their money."},
        {"You're Rich!", "You've earned a lot of money! Time to go to space?"}};
    std::set<Pair> seenWeekly, seenOffline;
    // Sixty fixed seeds for three rows per table make it very unlikely that a row is missed, and
    // the outcome is the same on every run.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        vx::TrueRandom::Seed(seed);
        PushNotifications::SetupWeeklyReminder();
        PushNotifications::SetupOfflineIncomeNotification();
        const auto s = vx::LocalNotifications::Scheduled();
        // Stays at two through all the rounds, because scheduling an id again replaces its earlier
        // entry.
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].id, 1);
        // 604800 seconds is seven days, and the 43200 below is twelve hours.
        EXPECT_EQ(s[0].delaySeconds, 604800);
        EXPECT_EQ(s[1].id, 2);
        EXPECT_EQ(s[1].delaySeconds, 43200);
        EXPECT_EQ(s[0].badgeNumber, -1);
        seenWeekly.insert({s[0].title, s[0].text});
        seenOffline.insert({s[1].title, s[1].text});
    }
    // Every draw yields a title and text of the same row, and every row is drawn.
    EXPECT_EQ(seenWeekly, weekly);
    EXPECT_EQ(seenOffline, offline);
    EXPECT_EQ(log.Count("Push Notification set up: Weekly Reminder"), 60);
    EXPECT_EQ(log.Count("Push Notification set up: Offline Income"), 60);
}

TEST_F(PushNotificationsTest, SchedulingTwiceUsesTheSameIdAndNeedsNoPermission) {
    ASSERT_FALSE(GameSave::IsNotificationsEnabled());
    PushNotifications::SetupWeeklyReminder();
    PushNotifications::SetupWeeklyReminder();
    // The history records every call, so it shows both requests where the scheduled list holds
    // one.
    const auto history = vx::LocalNotifications::History();
    ASSERT_EQ(history.size(), 2u);
    for (const auto& call : history) {
        EXPECT_EQ(call.kind, Kind::Schedule);
        EXPECT_EQ(call.id, 1);
    }
    // The device keeps one notification per id.
    EXPECT_EQ(vx::LocalNotifications::Scheduled().size(), 1u);
    EXPECT_FALSE(vx::LocalNotifications::IsInitialized());
}

TEST_F(PushNotificationsTest, AStartWithNotificationsEnabledClearsWhatWasScheduled) {
    PushNotifications::SetupOfflineIncomeNotification();
    StartApp();  // not enabled: the service is left alone
    EXPECT_FALSE(vx::LocalNotifications::IsInitialized());
    // The notification scheduled before the restart is still there, which gives the next start
    // something to clear.
    EXPECT_EQ(vx::LocalNotifications::Scheduled().size(), 1u);

    // Stored before the second start, because the component checks the setting when it starts.
    GameSave::SetNotificationsEnabled(true);
    StartApp();
    EXPECT_TRUE(vx::LocalNotifications::IsInitialized());
    EXPECT_TRUE(vx::LocalNotifications::Scheduled().empty());
    const auto& settings = vx::LocalNotifications::Settings();
    EXPECT_FALSE(settings.handleReceived);
    EXPECT_EQ(settings.firstId, 0);
    EXPECT_FALSE(settings.incrementalId);
    const auto history = vx::LocalNotifications::History();
    // The earlier Schedule call may be in the history too, so only the last two entries are
    // examined: the service is initialized first and cancels everything after that.
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2].kind, Kind::Initialize);
    EXPECT_EQ(history.back().kind, Kind::CancelAll);

    // Going to the background schedules nothing by itself.
    vx::Application::OnPause.Invoke(true);
    EXPECT_TRUE(vx::LocalNotifications::Scheduled().empty());
}

TEST_F(PushNotificationsTest, ThePromptFlagIsStored) {
    // A fresh store has no flag, and that reads as not shown.
    EXPECT_FALSE(PushNotifications::HasPromptBeenShown());
    PushNotifications::SetPromptShown();
    EXPECT_TRUE(PushNotifications::HasPromptBeenShown());
}

}  // namespace
}  // namespace servicestest
