#pragma once
// The device's local-notification service as the game needs it: initialise, cancel everything,
// schedule one notification in N seconds under an id. The desktop has no notification centre, so
// this layer records what is scheduled (and what was asked, in order) for tools and tests.
//
// Scheduling under an id that is already scheduled replaces the earlier one, as a phone's
// notification ids do; scheduling before the service has been initialised is accepted too.

#include <chrono>
#include <string>
#include <vector>

namespace vx {

struct NotificationSettings {
    bool handleReceived = false;  // deliver received notifications to the game
    int firstId = 0;
    bool incrementalId = false;
};

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    int delaySeconds = 0;
    std::chrono::system_clock::time_point fireAt;  // the device clock at scheduling + delay
    int badgeNumber = -1;
};

class LocalNotifications {
  public:
    enum class CallKind { Initialize, CancelAll, Schedule };
    struct Call {
        CallKind kind;
        int id = 0;  // Schedule only
    };

    static void Initialize(const NotificationSettings& settings);
    static bool IsInitialized();
    static const NotificationSettings& Settings();
    static void CancelAll();
    // A delay below 0 is treated as 0.
    static void Schedule(int id, const std::string& title, const std::string& text,
                         int delaySeconds, int badgeNumber = -1);

    // What is scheduled now, ordered by id.
    static std::vector<ScheduledNotification> Scheduled();
    // Every call made, oldest first (capped at the last 200).
    static std::vector<Call> History();
    // Back to a device that has never been asked anything (tests).
    static void Reset();
};

}  // namespace vx
