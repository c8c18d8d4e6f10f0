// Cost of the frame loop itself: one frame with 1,000 active components doing trivial work.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Spinner : public vx::Component {
public:
    void Update() override { angle += 1.0f; }
    // At 1/60 s a frame and a 0.02 s fixed step, this runs in about five frames of six.
    void FixedUpdate() override { fixedTicks += 1; }
    float angle = 0;
    int fixedTicks = 0;
};

void BM_FrameWith1000Components(benchmark::State& state) {
    vx::Engine engine;
    for (int i = 0; i < 1000; ++i) vx::GameObject::Create("spinner")->AddComponent<Spinner>();
    // One frame before the timed loop keeps first-frame work out of the figure.
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

void BM_SceneBuild1000Objects(benchmark::State& state) {
    vx::Engine engine;
    // Registering only stores the builder; the objects are made by LoadSceneNow, inside the timed
    // loop.
    engine.Scenes().Register("S", [] {
        for (int i = 0; i < 1000; ++i) vx::GameObject::Create("spinner")->AddComponent<Spinner>();
    });
    for (auto _ : state) engine.Scenes().LoadSceneNow("S");
}
BENCHMARK(BM_SceneBuild1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
