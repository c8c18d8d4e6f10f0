#pragma once
// The engine clock of the current frame. Written by the Engine only; read by everyone.

namespace vx {

class Time {
public:
    // Scaled seconds of the current frame (0 while the time scale is 0); inside a fixed step,
    // the fixed step duration.
    static float DeltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    // Scaled seconds since start (advances by fixed steps while inside one).
    static double TimeSinceStart() { return s_inFixedStep ? s_fixedTime : s_time; }
    static double UnscaledTime() { return s_unscaledTime; }
    // The frames' scaled clock, also inside a fixed step (where TimeSinceStart is the fixed one).
    static double FrameTime() { return s_time; }
    static double FixedTime() { return s_fixedTime; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static long long FrameCount() { return s_frameCount; }
    static bool InFixedStep() { return s_inFixedStep; }
    // Upper bound of one frame's scaled time, so a stall does not run away with fixed steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    static void Reset() {
        s_deltaTime = s_unscaledDeltaTime = 0;
        s_fixedDeltaTime = 0.02f;
        s_time = s_unscaledTime = s_fixedTime = 0;
        s_timeScale = 1;
        s_frameCount = 0;
        s_inFixedStep = false;
    }
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_fixedTime = 0;
    static inline float s_timeScale = 1;
    static inline long long s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

}  // namespace vx
