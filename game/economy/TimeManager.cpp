#include "game/economy/TimeManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Log.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/PlayState.h"
#include "game/frame/Save.h"

namespace {
constexpr const char* kStampKey = "SuspendTimeStamp";

// Older saves hold the device's date-time text in the locale of the day, in its local time.
// Tried after the fixed form: the locale now, then en-US, then the game's own language.
constexpr const char* kOlderStampLocales[] = {"en-US", "zh-CN"};
}  // namespace

void TimeManager::SaveCurrentTimeStamp() {
    // One zone-free form, so a change of locale or time zone between two runs reads the same
    // moment back.
    Save::SetString(kStampKey, vx::Culture::FormatIsoUtc(vx::Clock::Now()));
}

std::optional<TimeManager::DateTime> TimeManager::ConvertStringToDateTime(std::string_view str) {
    // No date-time form of any locale comes near this; a longer text is not read at all.
    constexpr std::size_t kLongestStamp = 100;
    if (str.size() > kLongestStamp) return std::nullopt;
    if (auto t = vx::Culture::ParseIso(str)) return t;
    if (auto t = vx::Culture::ParseDateTime(str)) return t;
    for (const char* tag : kOlderStampLocales) {
        if (tag == vx::Culture::Locale()) continue;
        if (auto t = vx::Culture::ParseDateTime(str, tag)) return t;
    }
    return std::nullopt;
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
        vx::Log::Warning("The stored time stamp " + vx::Log::Quote(Save::GetString(kStampKey)) +
                         " cannot be read; no offline time is counted.");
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
    // The launch's flag (Initializer::StartingFresh) says whether this is the first scene after
    // "Init"; the delivery ends it (Initializer::OnFreshLoadFinished).
    if (!PlayState::StartingFresh) return;
    OnApplicationUnpaused(SecondsSinceSuspend);
    vx::Log::Info("Seconds since last fresh launch: " + std::to_string(SecondsSinceSuspend));
    PlayState::StartingFresh = false;
}
