#pragma once
// The device clock: wall time now. Tests can pin it.

#include <chrono>
#include <optional>

namespace vx {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Pins Now() to a fixed time (nullopt returns to the real clock).
    static void SetFixed(std::optional<TimePoint> t);
    static void Advance(std::chrono::seconds s);  // moves a pinned clock forward
};

}  // namespace vx
