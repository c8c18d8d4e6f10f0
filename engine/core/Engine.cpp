/*
 * Drives the frame loop: Frame advances the clocks, then takes the world, its sequences and the
 * subsystems through their steps in a fixed order. The current engine is a global pointer that the
 * constructor takes over and the destructor hands back. Scaled time feeds an accumulator, which
 * decides how many fixed steps a frame runs.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace vx {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : m_previous(g_engine) {
    g_engine = this;
    Time::Reset();
    m_world = std::make_unique<World>();
    m_scenes.OnSceneUnloading.Add([this](const std::string&) {
        // Walks a copy, so a subsystem may add or remove subsystems while the scene unloads.
        for (Subsystem* s : std::vector<Subsystem*>(m_subsystems)) s->SceneUnloading();
    });
}

Engine::~Engine() {
    // The world goes first, while g_engine is still set, so teardown code can still reach
    // Engine::Current.
    m_world.reset();
    if (g_engine == this) g_engine = m_previous;
}

Engine& Engine::Current() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSubsystem(Subsystem* s) {
    // A subsystem added twice is listed once, so it is not stepped twice in a frame.
    if (std::find(m_subsystems.begin(), m_subsystems.end(), s) == m_subsystems.end())
        m_subsystems.push_back(s);
}

void Engine::RemoveSubsystem(Subsystem* s) { std::erase(m_subsystems, s); }

void Engine::Frame(float realSeconds) {
    // A frame time that is not a finite, non-negative number (a broken clock or setting) would
    // poison every clock for the rest of the run: it counts as a frame of no time.
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    Time::s_frameCount += 1;
    Time::s_unscaledDeltaTime = realSeconds;
    Time::s_unscaledTime += realSeconds;
    // The cap applies before the scale, and only to scaled time; the unscaled clock keeps the full
    // frame.
    float dt = std::min(realSeconds, Time::kMaximumDeltaTime) * Time::s_timeScale;
    Time::s_deltaTime = dt;

    for (Subsystem* s : m_subsystems) s->BeginFrame();
    m_world->RunStarts();

    // Fixed steps on scaled time; a zero time scale freezes them.
    m_accumulator += dt;
    int steps = 0;
    const double fixed = Time::s_fixedDeltaTime;
    const double frameStart = Time::s_time;
    // The small tolerance lets a step run when rounding leaves the sum a hair short. With a fixed
    // step of 0.02, an empty accumulator and a dt of 0.05, two steps run and about 0.01 is carried
    // over.
    while (m_accumulator + 1e-9 >= fixed && steps < m_maxFixedSteps) {
        m_accumulator -= fixed;
        ++steps;
        Time::s_fixedTime += fixed;
        Time::s_inFixedStep = true;
        m_world->RunFixedUpdate();
        for (Subsystem* s : m_subsystems) s->FixedStep(float(fixed));
        Time::s_inFixedStep = false;
    }
    // At the step limit, a backlog of a whole step or more is dropped so that it cannot pile up; a
    // smaller remainder is kept.
    if (steps == m_maxFixedSteps && m_accumulator >= fixed) m_accumulator = 0;
    Time::s_time = frameStart + dt;

    m_world->RunUpdate();
    m_world->Sequences().ResumeFrame();
    m_world->RunLateUpdate();
    for (Subsystem* s : m_subsystems) s->Render();
    m_world->Sequences().ResumeEndOfFrame();
    for (Subsystem* s : m_subsystems) s->EndFrame();
    m_world->FlushDestroyed();
    // Loading comes last, so the scene is not swapped under the steps above.
    m_scenes.ApplyPendingLoad();
}

void Engine::RunFrames(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) Frame(realSeconds);
}

void Engine::RunSeconds(float seconds, float frameSeconds) {
    // Rounds to the nearest whole frame: 1 second at 0.3 gives int(3.83), so 3 frames.
    const int frames = int(seconds / frameSeconds + 0.5f);
    RunFrames(frames, frameSeconds);
}

}  // namespace vx
