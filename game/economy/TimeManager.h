#pragma once
// The offline time: the stamp stored at scene changes (and, so that offline time counts from
// when the game stopped, at quit and every few seconds while it runs), and the seconds between
// that stamp and this app launch.

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class TimeManager : public vx::SingletonBehaviour<TimeManager> {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static inline int SecondsSinceSuspend = 0;
    // Raised once per app launch, in the first solar-system scene, with the offline seconds.
    static inline vx::Event<int> OnApplicationUnpaused;

    // Measures the seconds since the stored stamp (once per app start).
    static void Initialize();
    static void SaveCurrentTimeStamp();
    // The stored stamp, or nothing when absent or unreadable.
    static std::optional<DateTime> SavedDateTime();
    static std::optional<DateTime> ConvertStringToDateTime(std::string_view str);
    static int SecondsBetweenNowAndStamp(DateTime dt);
    // Stores the stamp when the game quits (attached once per process).
    static void WatchForQuit();

    void Awake() override;
};
