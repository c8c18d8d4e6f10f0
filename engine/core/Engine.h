#pragma once
// The frame loop. One Engine exists at a time (tests make a fresh one each).
//
// A frame: begin (input) → Start of new components → fixed steps (each: FixedUpdate, then the
// subsystems' fixed step: physics and its callbacks) → Update → sequences → LateUpdate → render →
// end-of-frame waits → deferred destroys → a requested scene load.

#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace vx {

// A backend that joins the frame loop (input, physics, renderer, audio).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneUnloading() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    World& GetWorld() { return *m_world; }
    SceneManager& Scenes() { return m_scenes; }

    // Subsystems run in the order added; the engine does not own them.
    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);

    // One whole frame that took realSeconds of wall time.
    void Frame(float realSeconds);
    void RunFrames(int count, float realSeconds = 1.0f / 60.0f);
    void RunSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    // At most this many fixed steps in one frame; the rest of the time is dropped.
    int MaxFixedStepsPerFrame() const { return m_maxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int n) { m_maxFixedSteps = n < 1 ? 1 : n; }

private:
    std::unique_ptr<World> m_world;
    SceneManager m_scenes;
    std::vector<Subsystem*> m_subsystems;
    double m_accumulator = 0;
    int m_maxFixedSteps = 17;  // 1/3 s of catch-up
    Engine* m_previous = nullptr;
};

}  // namespace vx
