#pragma once
// The income boosts' timers (the rest of the income cycle lives with the population income).

#include "engine/core/SingletonBehaviour.h"

class IncomeManager : public vx::SingletonBehaviour<IncomeManager> {
public:
    static inline float DoubleIncomeSecondsLeft = 0;
    static inline float VoyagerIncomeSecondsLeft = 0;
    static bool DoubleIncomeEnabled() { return DoubleIncomeSecondsLeft > 0; }
    static bool VoyagerIncomeEnabled() { return VoyagerIncomeSecondsLeft > 0; }

    // Stores both timers so a boost the player earned survives a restart (scene changes, quit).
    static void SaveBoostTimers();
};
