#pragma once
// One run of the game: platform set-up, the engine and its backends, the scenes, the loop.

#include <memory>

#include "app/AppOptions.h"

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // The process exit code: 0 after a normal end, 1 when start-up failed.
    int Run();

private:
    bool SetUpPlatform();
    bool ReachedLimit() const;

    AppOptions m_options;
    struct Backends;
    std::unique_ptr<Backends> m_backends;
};
