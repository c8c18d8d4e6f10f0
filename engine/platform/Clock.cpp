#include "engine/platform/Clock.h"

#include <mutex>

namespace vx {

namespace {

// The bridge's reply thread may ask for the time too, so the state is guarded.
struct ClockState {
    std::mutex mutex;
    std::optional<Clock::TimePoint> fixed;
    Clock::TimePoint::duration offset{};  // added to the real clock when not pinned
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

Clock::TimePoint Clock::Now() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixed) return *s.fixed;
    return std::chrono::system_clock::now() + s.offset;
}

void Clock::SetFixed(std::optional<TimePoint> t) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixed = t;
    if (!t) s.offset = {};
}

void Clock::StartAt(TimePoint t) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixed.reset();
    s.offset = t - std::chrono::system_clock::now();
}

void Clock::Advance(std::chrono::seconds s) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    // The real clock moves by itself; only a pinned one is ours to move.
    if (state.fixed) *state.fixed += s;
}

}  // namespace vx
