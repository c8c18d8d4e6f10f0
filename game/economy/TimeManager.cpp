#include "game/economy/TimeManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Log.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/Initializer.h"
#include "game/frame/Save.h"

namespace {
constexpr const char* kStampKey = "SuspendTimeStamp";
}

void TimeManager::SaveCurrentTimeStamp() {
    Save::SetString(kStampKey, vx::Culture::FormatDateTime(vx::Clock::Now()));
}

std::optional<TimeManager::DateTime> TimeManager::ConvertStringToDateTime(std::string_view str) {
    return vx::Culture::ParseDateTime(str);
}

std::optional<TimeManager::DateTime> TimeManager::SavedDateTime() {
    return ConvertStringToDateTime(Save::GetString(kStampKey));
}

int TimeManager::SecondsBetweenNowAndStamp(DateTime dt) {
    using namespace std::chrono;
    const long long s = duration_cast<seconds>(vx::Clock::Now() - dt).count();
    // Truncated toward zero; clamped to the int range so a stamp centuries off cannot wrap.
    if (s > 2147483647LL) return 2147483647;
    if (s < -2147483647LL) return -2147483647;
    return int(s);
}

void TimeManager::Initialize() {
    SecondsSinceSuspend = 0;
    if (!Save::HasKey(kStampKey)) return;
    if (auto stamp = SavedDateTime()) {
        SecondsSinceSuspend = SecondsBetweenNowAndStamp(*stamp);
    } else {
        // A stamp written under another date format (the locale changed) cannot be trusted: it
        // counts as no stamp rather than as a guess that could pay hours of income.
        vx::Log::Warning("The stored time stamp \"" + Save::GetString(kStampKey) +
                         "\" cannot be read; no offline time is counted.");
    }
}

void TimeManager::WatchForQuit() {
    static bool attached = false;
    if (attached) return;
    attached = true;
    vx::Application::OnQuitting.Add([] {
        SaveCurrentTimeStamp();
        IncomeManager::SaveBoostTimers();
    });
}

void TimeManager::Awake() {
    SingletonBehaviour::Awake();
    if (!Initializer::StartingFresh) return;
    OnApplicationUnpaused(SecondsSinceSuspend);
    vx::Log::Info("Seconds since last fresh launch: " + std::to_string(SecondsSinceSuspend));
    Initializer::OnFreshLoadFinished();
}
