/*
 * Polls the keyboard each frame and turns keys into time scaling, save edits, coins, seed changes
 * and scene restarts. T acts while it is held; the other keys act once per press or release.
 * Anything a restarted scene should pick up, such as a seed or saved solar systems, is written
 * before the restart is asked for. Update binds no key to the two bulk unlocks, which share
 * WriteAllSolarSystems.
 */
#include "game/cheats/EditorCheats.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/solarsystem/ThemeData.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/loading/SceneController.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/solarsystem/SolarSystemThemes.h"
#include "game/services/LocalSocialService.h"

namespace {

constexpr float kFastTimeScale = 20.0f;
constexpr int kMaxedPopulation = 1000;

// Prefers the theme list of the scene's instance and falls back to the ThemeData list when there
// is no instance or its list is empty.
int ThemeCount() {
    if (SolarSystemThemes* themes = SolarSystemThemes::Instance())
        if (!themes->m_themes.empty()) return int(themes->m_themes.size());
    return int(ThemeData::SolarSystemThemes().size());
}

void WriteAllSolarSystems(bool maxOut) {
    for (int index = 0; index <= Constants::SolarSystemCount; ++index) {
        // Reads the stored record first, so fields not set below, including the population when
        // maxOut is false, keep their values.
        GameSave::SolarSystemData data = GameSave::GetSolarSystemData(index);
        data.DiscoveredSeqIndex = index;
        data.FoundingYear = index + Constants::StartYear;
        data.Status = 1;
        if (maxOut) data.Population = kMaxedPopulation;
        GameSave::SaveSolarSystemData(index, data);
    }
    // Written after the loop so that, if FirstSeed lies in the loop's range, StartYear replaces
    // the index-based year. DiscoveredSeqIndex stays as read.
    GameSave::SolarSystemData home = GameSave::GetSolarSystemData(Constants::FirstSeed);
    home.FoundingYear = Constants::StartYear;
    home.Status = 1;
    if (maxOut) home.Population = kMaxedPopulation;
    GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    GameSave::SaveDiscoveredSolarSystemCount(Constants::SolarSystemCount);
    SceneController::Restart();
}

}  // namespace

void EditorCheats::UnlockAllSolarSystems() {
    vx::Log::Info("Cheat: every solar system discovered.");
    WriteAllSolarSystems(false);
}

void EditorCheats::MaxOutAllSolarSystems() {
    vx::Log::Info("Cheat: every solar system discovered and populated.");
    WriteAllSolarSystems(true);
}

int EditorCheats::NextSeed(int index, int themeCount) {
    // FirstSeed stands before 1 in the order. With 10 themes, an ordinary index 4 gives 5, while
    // 10 would give 11 and becomes 9.
    int seed = index == Constants::FirstSeed ? 1 : index + 1;
    if (seed > themeCount) seed = themeCount - 1;
    return seed;
}

int EditorCheats::PreviousSeed(int index) {
    // FirstSeed is the lower end: 1 steps to it, and it steps to itself.
    if (index == 1 || index == Constants::FirstSeed) return Constants::FirstSeed;
    return index - 1;
}

void EditorCheats::LaunchGalaxyShip() {
    // The galaxy map and its ship live in the galaxy scene; elsewhere there is nothing to launch.
    if (GalaxySolarSystemManager* galaxy = GalaxySolarSystemManager::Instance())
        galaxy->LaunchGalaxySpaceship();
}

// Resets the time scale only if m_fastTime shows that T set it here, so a scale chosen elsewhere
// is left alone.
void EditorCheats::OnDisable() {
    // Leaving while T is held must not leave the game running fast.
    if (m_fastTime) vx::Time::SetTimeScale(1.0f);
    m_fastTime = false;
}

void EditorCheats::Update() {
    using vx::Input;
    // Letters typed into a text field (a solar system's name) are text, not cheats.
    if (Input::TextInputActive()) return;
    if (Input::GetKey("T")) {
        vx::Time::SetTimeScale(kFastTimeScale);
        m_fastTime = true;
    }
    if (Input::GetKeyUp("T")) {
        vx::Time::SetTimeScale(1.0f);
        m_fastTime = false;
    }
    if (Input::GetKeyDown("R")) SceneController::Restart();
    if (Input::GetKeyDown("D")) {
        vx::Log::Info("Cheat: the save is wiped.");
        // The social store is cleared by its own call, ahead of the one that restarts the scene.
        LocalSocialService::Store().Clear();
        SceneController::WipeProgressAndRestart();
    }
    // C only switches the cheat on. The flag is static and refers to the one in GameCugtas, so
    // both names see the change.
    if (Input::GetKeyDown("C")) BoostCheatOn = true;
    if (Input::GetKeyDown("Right")) {
        Constants::SetSeed(NextSeed(GameSave::GetCurrentSolarSystemIndex(), ThemeCount()));
        SceneController::Restart();
    }
    if (Input::GetKeyUp("Left")) {
        Constants::SetSeed(PreviousSeed(GameSave::GetCurrentSolarSystemIndex()));
        SceneController::Restart();
    }
    // The bound must match the size of KeypadCoins, which k indexes: Keypad 1 adds 12345 coins.
    for (int k = 0; k < 8; ++k)
        if (Input::GetKeyDown("Keypad " + std::to_string(k)))
            ResourceManager::AddCoins(KeypadCoins[k]);
    if (Input::GetKeyDown("G")) LaunchGalaxyShip();
    if (Input::GetKeyDown("P")) VesselLibrary::UnlockAllCapsules();
}
