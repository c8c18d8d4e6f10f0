#include "game/cheats/CheatsSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "game/cheats/CheatSettings.h"
#include "game/cheats/EditorCheats.h"
#include "game/cheats/RuntimeCheats.h"

namespace {
int g_provider = -1;
}  // namespace

void RegisterCheatsSnapshot() {
    if (g_provider >= 0) vx::Snapshot::RemoveGameProvider(g_provider);
    g_provider = vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        // Only a run with --cheats builds them, so only such a run searches the scene (a
        // search casts every component, and the game keeps a snapshot after every round).
        game["cheats"] = CheatSettings::Enabled &&
                         (vx::GameObject::FindObjectOfType<EditorCheats>(true) != nullptr ||
                          vx::GameObject::FindObjectOfType<RuntimeCheats>(true) != nullptr);
        game["boostCheatOn"] = EditorCheats::BoostCheatOn;
    });
}
