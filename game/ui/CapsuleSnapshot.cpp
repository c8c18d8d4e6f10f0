/*
 * Adds a "capsules" object to the automation snapshot. Provide gathers the counts and current
 * capsule from VesselLibrary, then reaches the selection panel through the in-game and main
 * screens. Registration hands Provide to the snapshot, which supplies the JSON object to fill.
 */
#include "game/ui/CapsuleSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/ui/UI_CapsuleButton.h"
#include "game/ui/UI_CapsuleSelection.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"

namespace {

void Provide(nlohmann::json& game) {
    if (!vx::World::HasCurrent()) return;
    VesselLibrary* library = VesselLibrary::Instance();
    // Leaves before game is touched, so the "capsules" key is absent rather than empty.
    if (!library) return;  // scenes without a rocket
    nlohmann::json c;
    c["found"] = library->CapsulesFoundCount;
    c["total"] = library->CapsulesCount;
    c["current"] = library->CurrentCapsule ? nlohmann::json(library->CurrentCapsule->Index)
                                           : nlohmann::json(nullptr);
    UI_Ingame* ui = UI_Ingame::Instance();
    UI_Main* main = ui ? ui->m_uiMain.Get() : nullptr;
    // Each link of this chain may be null; the result is then panelShown false, an empty button
    // list and a null counter text.
    UI_CapsuleSelection* panel = main ? main->CapsuleSelection() : nullptr;
    c["panelShown"] = panel && panel->Shown();
    nlohmann::json buttons = nlohmann::json::array();
    if (panel)
        for (vx::GameObject* entry : panel->Entries()) {
            const UI_CapsuleButton* b = entry->GetComponent<UI_CapsuleButton>();
            // An entry with no button component or no capsule counts as locked: its index is null
            // and selected is false, and b is not dereferenced.
            const bool locked = !b || !b->Capsule;
            buttons.push_back({{"index", locked ? nlohmann::json(nullptr)
                                                : nlohmann::json(b->Capsule->Index)},
                               {"selected", !locked && b->Selected()},
                               {"locked", locked}});
        }
    c["buttons"] = std::move(buttons);
    c["counterText"] = panel && panel->m_capsuleCounterText
                           ? nlohmann::json(panel->m_capsuleCounterText->GetText())
                           : nlohmann::json(nullptr);
    game["capsules"] = std::move(c);
}

}  // namespace

void RegisterCapsuleSnapshot() {
    // Survives between calls, so a repeated registration cannot add Provide twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    vx::Snapshot::AddGameProvider(Provide);
}
