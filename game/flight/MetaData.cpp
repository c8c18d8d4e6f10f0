/*
 * Steps a cyclic round number and a launch counter gated by a saved flag.
 */
#include "game/flight/MetaData.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"

void MetaData::OnGameRoundStart() {
    // 0 becomes 1, 6 becomes 7, and 7 wraps to 1.
    GameRound = (GameRound % GameRoundLoop) + 1;
    vx::Log::Info("Game Round: " + std::to_string(GameRound));
}

void MetaData::AddRoundWithoutAstronauts() {
    if (Save::GetBool(SaveKeys::HasAstronautTutorialBeenShown, false)) ++RoundsWithoutAddedAstronauts;
}
