#include "game/flight/MetaData.h"

#include <string>

#include "engine/platform/Log.h"

void MetaData::OnGameRoundStart() {
    GameRound = (GameRound % GameRoundLoop) + 1;
    vx::Log::Info("Game Round: " + std::to_string(GameRound));
}
