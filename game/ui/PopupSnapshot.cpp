/*
 * Joins the stacks of the three popup managers into one flat list of type names, built anew each
 * time the registered provider runs.
 */
#include "game/ui/PopupSnapshot.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/Snapshot.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"

namespace {

nlohmann::json OpenPopups() {
    // Made an array from the start: with no popup open the key holds [], where a default json
    // value would give null.
    nlohmann::json out = nlohmann::json::array();
    // The shared screen draws over the others, so its popups come last.
    for (Popup::Parent parent :
         {Popup::Parent::SolarSystem, Popup::Parent::Galaxy, Popup::Parent::Generic}) {
        PopupManager* manager = PopupManager::Of(parent);
        // A screen with no live manager adds nothing.
        if (!manager) continue;
        for (Popup* p : manager->Stack()) out.push_back(std::string(Popup::TypeName(p->m_type)));
    }
    return out;
}

}  // namespace

void RegisterPopupSnapshot() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    vx::Snapshot::AddGameProvider([](nlohmann::json& game) { game["openPopups"] = OpenPopups(); });
}
