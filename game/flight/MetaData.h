#pragma once
// Round counting for the advertising pacing and the tutorial, for the life of the process only.

class MetaData {
public:
    static inline int GameRound = 0;  // 1..GameRoundLoop once a flight has started
    static constexpr int GameRoundLoop = 7;
    static inline int RoundsWithoutAddedAstronauts = 0;

    // Advances the round in its cycle of seven and logs it.
    static void OnGameRoundStart();
    // Counts a launch towards the astronaut hint, once that hint has been shown.
    static void AddRoundWithoutAstronauts();
};
