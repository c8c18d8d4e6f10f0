#pragma once
// How a run of the app plays by itself: --autoplay taps each boost window when its used fraction
// reaches a level (and restart after each game over); --rounds ends the run after N game overs.
// A demo, and a tool to tune the flight by. With the player-model options it plays like a
// person would over many sessions: an aim that varies from tap to tap, shopping on the pad,
// watching the reward videos offered, and trips to the galaxy.

#include <cstdint>
#include <optional>

struct GameRunOptions {
    std::optional<float> autoplayFraction;  // 0 < F ≤ 1.012
    std::optional<int> rounds;
    float spread = 0;          // each tap's fraction drawn from a normal law (F, spread)
    bool shop = false;         // buys astronauts and pods on the pad while it can pay
    bool boosts = false;       // watches the videos offered (double income, lost astronauts)
    bool galaxy = false;       // a trip to the galaxy every few rounds
    float linger = 0;          // seconds on each game-over screen before the restart
    std::uint64_t seed = 1;    // of the taps' draws
};

class GameRun {
public:
    static void Configure(const GameRunOptions& options);
    // True once the requested number of rounds has ended.
    static bool Finished();
    static int RoundsPlayed();
    // Adds the autoplayer when autoplay is on (the solar-system builder); it stays across scene
    // loads, so one player goes to the galaxy and back.
    static void AddAutoplayer();
};
