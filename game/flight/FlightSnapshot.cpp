/*
 * Publishes the flight's state as JSON values through one provider callback registered with the
 * engine's snapshot. The callback reads OperateManager, GameCugtas and ResourceManager each time
 * it runs, so nothing is cached here. The values of the round object fall back to zero or false
 * while no GameCugtas instance exists, and the two optional results are written as null until they
 * are set.
 */
#include "game/flight/FlightSnapshot.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/Snapshot.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/frame/ResourceManager.h"

void RegisterFlightSnapshot() {
    static int id = -1;
    // A repeated call replaces the earlier provider, so two of them never write the same keys.
    if (id >= 0) vx::Snapshot::RemoveGameProvider(id);
    id = vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        game["flightState"] = std::string(OperateManager::StateName(OperateManager::_State));
        game["podsLeft"] = OperateManager::PodsLeft;
        game["maxPods"] = OperateManager::MaxPods;
        const GameCugtas* round = GameCugtas::Instance();
        game["boostTimeLeft"] = round ? round->BoostTimeLeft : 0.0f;
        game["boostTimeMax"] = round ? round->BoostTimeMax : 0.0f;
        game["totalScore"] = round ? round->TotalScore() : 0;
        game["highscoreMade"] = round ? round->HighscoreMade : false;
        if (OperateManager::LastBoostRank)
            game["lastBoostRank"] =
                std::string(BoostRankValue::RankName(*OperateManager::LastBoostRank));
        else
            game["lastBoostRank"] = nullptr;
        game["coins"] = ResourceManager::CoinCount();
        game["totalLaunchEarnings"] = GameCugtas::TotalLaunchEarnings;
        if (GameCugtas::LastEndCause)
            game["endCause"] =
                std::string(SpaceshipMaster::EndCauseName(*GameCugtas::LastEndCause));
        else
            game["endCause"] = nullptr;
    });
}
