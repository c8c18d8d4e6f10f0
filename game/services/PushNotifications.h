#pragma once
// The game's two local notifications (a weekly reminder and an offline-income notice, each with
// one of three texts) and the notification service's start-up.

#include <string>

#include "engine/core/SingletonBehaviour.h"

class PushNotifications : public vx::SingletonBehaviour<PushNotifications> {
  public:
    static constexpr int WeeklyReminderId = 1;
    static constexpr int OfflineIncomeId = 2;
    static constexpr int WeeklyReminderDelay = 604800;  // 7 days
    static constexpr int OfflineIncomeDelay = 43200;    // 12 hours

    static bool HasPromptBeenShown();
    static void SetPromptShown();

    static void Initialize();
    static void SetupWeeklyReminder();
    static void SetupOfflineIncomeNotification();
    static void ScheduleNotification(const std::string& title, const std::string& text,
                                     int delaySeconds, int id);

    void Awake() override;
};
