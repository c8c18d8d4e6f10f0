#pragma once
// How a run of the app plays by itself: --autoplay taps each boost window when its used fraction
// reaches a level (and restart after each game over); --rounds ends the run after N game overs.
// A demo, and a tool to tune the flight by.

#include <optional>

struct GameRunOptions {
    std::optional<float> autoplayFraction;  // 0 < F ≤ 1.012
    std::optional<int> rounds;
};

class GameRun {
public:
    static void Configure(const GameRunOptions& options);
    // True once the requested number of rounds has ended.
    static bool Finished();
    static int RoundsPlayed();
    // Adds the autoplayer to the current scene when autoplay is on (the solar-system builder).
    static void AddAutoplayer();
};
