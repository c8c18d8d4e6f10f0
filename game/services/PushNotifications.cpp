/*
 * Starts the local notification service when the player has notifications on, and schedules two
 * reminders with randomly drawn texts. Awake initializes the service and clears old entries; the
 * Setup methods then pick a text, a delay and a fixed id and pass them to ScheduleNotification.
 * The Setup methods do not consult the player's setting, so that decision rests with the caller.
 */
#include "game/services/PushNotifications.h"

#include "engine/host/LocalNotifications.h"
#include "engine/platform/Log.h"
#include "engine/platform/TrueRandom.h"
#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"

namespace {

struct Texts {
    const char* title;
    const char* text;
};

// Indexed by the random draw 0, 1, 2.
constexpr Texts kWeekly[3] = {
    {"Transmission from Space", "Space feels so lonely... So much emptiness..."},
    {"Call to Pass the Butter", "Saddle up the universe and go for an adventure!"},
    {"A Hyper-Intelligent Callback", "This timeline activates all insane launches!"},
};
constexpr Texts kOfflineIncome[3] = {
    {"You're Rich!", "You've earned a lot of money! Time to go to space?"},
    {"Space Bank Full!",
     "Your account is full of fruit from habitants. They want you to invent their money."},
    {"Cash Overflow!", "Ahem. Maybe time to launch?"},
};

int Draw() {
    // The upper bound is exclusive and has to match the length of both text tables, since the
    // result indexes them directly.
    return vx::TrueRandom::Range(0, 3);
}

}  // namespace

bool PushNotifications::HasPromptBeenShown() {
    // A save without this key reads as not shown yet.
    return Save::GetBool(SaveKeys::NotificationPopupShown, false);
}

void PushNotifications::SetPromptShown() {
    Save::SetBool(SaveKeys::NotificationPopupShown, true);
}

void PushNotifications::Awake() {
    SingletonBehaviour::Awake();
    // The base Awake has to run first for this test to mean anything. A duplicate stops here, so
    // it cannot cancel what the surviving instance has scheduled.
    if (IsDuplicate()) return;
    // Only an object without a parent is kept across scene loads here; a child is left to its
    // parent.
    if (!gameObject().transform().Parent()) gameObject().DontDestroyOnLoad();
    // With notifications off, neither the start-up nor the cancelling takes place.
    if (GameSave::IsNotificationsEnabled()) {
        Initialize();
        // What an earlier run scheduled is stale now that the player is back.
        vx::LocalNotifications::CancelAll();
    }
}

void PushNotifications::Initialize() {
    vx::NotificationSettings settings;
    settings.handleReceived = false;
    settings.firstId = 0;
    settings.incrementalId = false;
    vx::LocalNotifications::Initialize(settings);
}

void PushNotifications::SetupWeeklyReminder() {
    const Texts& t = kWeekly[Draw()];
    // The id is fixed, not drawn with the text, so the reminder has the same identity whichever
    // text comes up.
    ScheduleNotification(t.title, t.text, WeeklyReminderDelay, WeeklyReminderId);
    vx::Log::Info("Push Notification set up: Weekly Reminder");
}

void PushNotifications::SetupOfflineIncomeNotification() {
    const Texts& t = kOfflineIncome[Draw()];
    ScheduleNotification(t.title, t.text, OfflineIncomeDelay, OfflineIncomeId);
    vx::Log::Info("Push Notification set up: Offline Income");
}

void PushNotifications::ScheduleNotification(const std::string& title, const std::string& text,
                                             int delaySeconds, int id) {
    // Only an iPhone asks the player first; elsewhere a notification is always scheduled.
    vx::LocalNotifications::Schedule(id, title, text, delaySeconds, -1);
}
