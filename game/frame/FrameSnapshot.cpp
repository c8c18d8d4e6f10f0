/*
 * Registers a callback that reads the game's values when it runs, not at registration.
 */
#include "game/frame/FrameSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/core/SceneManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/PlayState.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Constants.h"

void RegisterFrameSnapshot() {
    vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        game["scene"] = vx::SceneManager::Current().ActiveSceneName();
        game["seed"] = Constants::CurrentSeed;
        game["coins"] = ResourceManager::CoinCount();
        game["discoveredSolarSystems"] = PlayState::DiscoveredSolarSystems;
        // The saved selection, which can differ from the seed above: SetSeed does not store the
        // galaxy seed.
        game["currentSolarSystem"] = GameSave::GetCurrentSolarSystemIndex();
    });
}
