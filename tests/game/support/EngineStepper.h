#pragma once
// A scene test's engine, run frame by frame at a fixed 1/60 s; `now` is the simulated time so far.

#include <functional>

#include "engine/core/Engine.h"

namespace testsupport {

struct EngineStepper {
    static constexpr float kFrame = 1.0f / 60.0f;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
            now += kFrame;
        }
    }
    void StepSeconds(float seconds) { Step(int(seconds / kFrame + 0.5f)); }
    // Steps until pred holds; false if it did not within maxSeconds.
    bool StepUntil(const std::function<bool()>& pred, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kFrame) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    vx::Engine engine;
    float now = 0;
};

}  // namespace testsupport
