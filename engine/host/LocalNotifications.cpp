/*
 * Keeps the settings, the pending notifications keyed by id and a short call log in one
 * process-wide state that every method reaches through S(). Nothing here delivers a notification
 * or drops one whose time has passed: an entry stays until CancelAll, Reset or a Schedule under
 * the same id. The methods take no lock, so callers must not overlap them.
 */
#include "engine/host/LocalNotifications.h"

#include <algorithm>
#include <map>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace vx {

namespace {

constexpr std::size_t kHistoryLength = 200;

struct State {
    bool initialized = false;
    NotificationSettings settings;
    std::map<int, ScheduledNotification> scheduled;
    std::vector<LocalNotifications::Call> history;
};

State& S() {
    static State s;
    return s;
}

void Remember(LocalNotifications::Call call) {
    auto& h = S().history;
    h.push_back(call);
    // Trims from the front, so the oldest calls go first: the 201st entry pushes out exactly one.
    if (h.size() > kHistoryLength) h.erase(h.begin(), h.begin() + (h.size() - kHistoryLength));
}

}  // namespace

void LocalNotifications::Initialize(const NotificationSettings& settings) {
    S().initialized = true;
    S().settings = settings;
    Remember({CallKind::Initialize, 0});
}

bool LocalNotifications::IsInitialized() {
    return S().initialized;
}

const NotificationSettings& LocalNotifications::Settings() {
    return S().settings;
}

void LocalNotifications::CancelAll() {
    S().scheduled.clear();
    Remember({CallKind::CancelAll, 0});
}

void LocalNotifications::Schedule(int id, const std::string& title, const std::string& text,
                                  int delaySeconds, int badgeNumber) {
    ScheduledNotification n;
    n.id = id;
    n.title = title;
    n.text = text;
    // Clamped before fireAt is computed, so a delay of -5 fires at the current time, not in the
    // past.
    n.delaySeconds = std::max(0, delaySeconds);
    n.fireAt = Clock::Now() + std::chrono::seconds(n.delaySeconds);
    n.badgeNumber = badgeNumber;
    // The entry is moved away here, so the log line below reads the parameters instead of n.
    S().scheduled[id] = std::move(n);
    Remember({CallKind::Schedule, id});
    Log::Info("Local notification " + std::to_string(id) + " scheduled in " +
              std::to_string(std::max(0, delaySeconds)) + " s: " + title);
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    std::vector<ScheduledNotification> out;
    for (const auto& [id, n] : S().scheduled) out.push_back(n);
    return out;
}

std::vector<LocalNotifications::Call> LocalNotifications::History() {
    return S().history;
}

void LocalNotifications::Reset() {
    // The call log goes too, and the reset itself leaves no entry in it.
    S() = State{};
}

}  // namespace vx
