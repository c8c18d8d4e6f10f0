#pragma once
// The device clock: wall time now. It can start at a chosen time and move on from there
// (--clock, for tests and support), and tests can pin it.

#include <chrono>
#include <optional>

namespace vx {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Pins Now() to a fixed time (nullopt returns to the real clock).
    static void SetFixed(std::optional<TimePoint> t);
    // Now() reads `t` at this moment and then runs at the real clock's pace (unpins a pin).
    static void StartAt(TimePoint t);
    static void Advance(std::chrono::seconds s);  // moves a pinned clock forward
};

}  // namespace vx
