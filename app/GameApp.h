#pragma once
// One run of the game: platform set-up, the engine and its backends, the scenes, the loop.

#include <memory>

#include "app/AppOptions.h"
#include "game/scenes/GameRun.h"

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // The process exit code: 0 after a normal end, 1 when start-up failed.
    int Run();

private:
    bool SetUpPlatform();
    bool SetUpBackends();
    bool ReachedLimit() const;
    void TakeFinalScreenshot();

    AppOptions m_options;
    GameRunOptions m_runOptions;
    int m_exitCode = 0;
    struct Backends;
    std::unique_ptr<Backends> m_backends;
};
