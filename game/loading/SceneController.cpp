#include "game/loading/SceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/TimeManager.h"
#include "game/frame/Save.h"
#include "game/loading/TranslateScreen.h"

void SceneController::LoadScene(std::string_view scene, LoadingStyle style) {
    OnSceneChangeBegin();
    // Direct by design: every scene change stores the offline-time stamp first, in this order.
    TimeManager::SaveCurrentTimeStamp();
    IncomeManager::SaveBoostTimers();
    switch (style) {
        case LoadingStyle::Instant:
            vx::SceneManager::Current().LoadScene(scene);
            break;
        case LoadingStyle::LoadingScreen:
            if (vx::GameObject* screen = vx::Resources::Instantiate(TranslateScreen::ResourceName))
                if (auto* t = screen->GetComponent<TranslateScreen>()) t->StartLoad(std::string(scene));
            break;
    }
}

void SceneController::Restart() {
    LoadScene(vx::SceneManager::Current().ActiveSceneName(), LoadingStyle::Instant);
}

void SceneController::WipeProgressAndRestart() {
    Save::DeleteSaveData();
    // The wiped timers are read again by the new launch; storing the old ones would undo the wipe.
    IncomeManager::ResetBoostTimers();
    LoadScene(InitScene, LoadingStyle::Instant);
}
