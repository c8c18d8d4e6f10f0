#include "game/economy/IncomeManager.h"

#include <algorithm>
#include <cmath>

#include "game/frame/GameSave.h"

void IncomeManager::SaveBoostTimers() {
    // Whole seconds, never below 0: a finished boost is stored as finished.
    GameSave::SaveDoubleIncomeSecondsLeft(int(std::ceil(std::max(0.0f, DoubleIncomeSecondsLeft))));
    GameSave::SaveVoyagerIncomeSecondsLeft(int(std::ceil(std::max(0.0f, VoyagerIncomeSecondsLeft))));
}
