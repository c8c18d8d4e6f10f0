#pragma once
// One run of the game: platform set-up, the engine and its backends, the scenes, the loop.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/AppOptions.h"
#include "game/scenes/GameRun.h"

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // The process exit code: 0 after a normal end, 1 when start-up failed.
    int Run();

private:
    void ApplyRunOptions();
    // --replay: loads the recording, puts its save in a temporary data dir and takes its options;
    // an exit code when it is refused.
    int PrepareReplay();
    int FinishReplay(const nlohmann::json& final, long long frames);
    nlohmann::json RecordedOptions() const;
    bool SetUpPlatform();
    bool SetUpBackends();
    bool ReachedLimit() const;
    void TakeFinalScreenshot();

    AppOptions m_options;
    GameRunOptions m_runOptions;
    int m_exitCode = 0;
    std::uint64_t m_seed = 0;  // the cosmetic random stream's
    std::unique_ptr<struct ReplayFile> m_replay;
    std::filesystem::path m_replayDir;
    struct Backends;
    std::unique_ptr<Backends> m_backends;
};
