/*
 * Passes each panel button on to the system that does the work: coins to the resource manager,
 * capsules to the vessel library, solar systems and the galaxy ship to EditorCheats. The boost
 * switch is the one value that changes here, and it is copied to EditorCheats so that code outside
 * the panel can read it.
 */
#include "game/cheats/RuntimeCheats.h"

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/cheats/EditorCheats.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/frame/ResourceManager.h"
#include "game/loading/SceneController.h"
#include "game/services/LocalSocialService.h"

void RuntimeCheats::Start() {
    // This is a desktop build: the panel stays whatever m_hideOnStart says.
    ColourInsane(EditorCheats::BoostCheatOn);
}

void RuntimeCheats::ColourInsane(bool on) {
    // The label is optional: with none set, the colour change is skipped.
    if (vx::Text* label = m_insaneText.Get()) label->color = on ? m_insaneOn : m_insaneOff;
}

void RuntimeCheats::ForceLaunchGalaxyShip() {
    EditorCheats::LaunchGalaxyShip();
}

void RuntimeCheats::AddCoins() {
    ResourceManager::AddCoins(AddedCoins);
}

void RuntimeCheats::Reset() {
    vx::Log::Info("Cheat: the save is wiped.");
    // Cleared before the restart is requested, so the social data is already gone by then.
    LocalSocialService::Store().Clear();
    SceneController::WipeProgressAndRestart();
}

void RuntimeCheats::UnlockAllSolarSystems() {
    EditorCheats::UnlockAllSolarSystems();
}

void RuntimeCheats::MaxOutAllSolarSystems() {
    EditorCheats::MaxOutAllSolarSystems();
}

void RuntimeCheats::UnlockCapsules() {
    VesselLibrary::UnlockAllCapsules();
}

void RuntimeCheats::ToggleInsane() {
    m_insaneEnabled = !m_insaneEnabled;
    ColourInsane(m_insaneEnabled);
    EditorCheats::BoostCheatOn = m_insaneEnabled;
}

void RuntimeCheats::OpenMediationTestScreen() {
    vx::Log::Info("Cheat: the desktop host has no advertising test screen.");
}
