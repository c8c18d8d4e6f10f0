#include "game/startup/Initializer.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/TimeManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "game/loading/SceneController.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxySolarSystemManager.h"

namespace {
// The offline stamp is refreshed this often while the game runs, so a crash or a kill costs at
// most this much offline time, and time already paid online is not paid again at the next start.
constexpr double kStampIntervalSeconds = 5.0;
}  // namespace

void Initializer::Awake() {
    vx::Application::SetTargetFrameRate(60);
    Save::FirstLaunch();
    Location = m_location;
    GalaxySolarSystemManager::InitializeSolarSystemCount();
    TimeManager::WatchForQuit();
}

void Initializer::Start() {
    m_lastStampTime = vx::Time::UnscaledTime();
    switch (m_location) {
        case GameLocation::Galaxy:
            Constants::SetSeed(Constants::GalaxySeed);
            break;
        case GameLocation::SolarSystem:
            Constants::SetSeed(GameSave::GetCurrentSolarSystemIndex());
            break;
        case GameLocation::Initializer:
            StartingFresh = true;
            // Direct by design: "Init" measures the offline time before anything else runs.
            TimeManager::Initialize();
            // Before the hand-over below stores the timers, or it would store zeros over them.
            IncomeManager::LoadBoostTimers(TimeManager::SecondsSinceSuspend);
            Constants::SetSeed(GameSave::GetCurrentSolarSystemIndex());
            Constants::SaveDefaults();
            SceneController::LoadSolarSystem();
            break;
    }
}

void Initializer::Update() {
    // "Init" hands over at once; its stamp would only repeat the one its load writes.
    if (m_location == GameLocation::Initializer) return;
    if (vx::Time::UnscaledTime() - m_lastStampTime >= kStampIntervalSeconds) {
        m_lastStampTime = vx::Time::UnscaledTime();
        TimeManager::SaveCurrentTimeStamp();
    }
}
