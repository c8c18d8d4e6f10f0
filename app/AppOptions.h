#pragma once
// What the command line asked for.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;   // stop after this much game time
    std::optional<long long> frames;  // stop after this many frames
    float frameTime = 1.0f / 60.0f;   // exact frame time of headless runs
    bool frameTimeGiven = false;      // --frame-time was on the command line
    std::string dataDir;              // empty: the default data dir
    std::optional<std::uint64_t> trueRandomSeed;
    std::string locale;  // empty: from the environment
    std::string language;  // "zh" | "en"; empty: as stored in the save
    int windowWidth = 540;
    int windowHeight = 960;
    std::string script;
    std::string screenshot;
    std::string scene;  // empty: the game's first scene
    std::optional<float> autoplay;
    std::optional<int> rounds;
    float autoplaySpread = 0;
    float autoplayLinger = 0;
    bool autoplayShop = false, autoplayBoosts = false, autoplayGalaxy = false;
    std::string stats;  // CSV of the rounds
    std::optional<float> hostVideoSeconds;
    bool hostVideoFail = false;
    std::optional<std::chrono::system_clock::time_point> clockStart;  // --clock
    bool cheats = false;  // the developers' keys and panel
    bool hostInterstitials = false;
    std::string record;  // write a recording of the run to this file
    std::string replay;  // play this recording headless and compare its end
};

// Parses argv. Returns the exit code to stop with (0 after --help / --version, 2 for a bad
// command line, with one clear line on standard error), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);
