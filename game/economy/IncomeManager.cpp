#include "game/economy/IncomeManager.h"

#include <algorithm>
#include <cmath>

#include "game/frame/GameSave.h"

void IncomeManager::SaveBoostTimers() {
    // Whole seconds, never below 0: a finished boost is stored as finished.
    GameSave::SaveDoubleIncomeSecondsLeft(int(std::ceil(std::max(0.0f, DoubleIncomeSecondsLeft))));
    GameSave::SaveVoyagerIncomeSecondsLeft(
        int(std::ceil(std::max(0.0f, VoyagerIncomeSecondsLeft))));
}

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/economy/PopulationIncome.h"
#include "game/economy/TimeManager.h"
#include "game/frame/ResourceManager.h"

void IncomeManager::UpdateIncome() {
    PopulationIncome::UpdateSolarSystemData();
    TotalIncomePerSecond = GetIncomePerSecond();
}

float IncomeManager::GetIncomePerSecond() {
    float sum = 0;
    for (int i = 0; i <= 51; ++i) sum += PopulationIncome::GetIncomePerSecondOnSolarSystem(i);
    if (DoubleIncomeEnabled()) sum *= 2;
    if (VoyagerIncomeEnabled()) sum *= 5;
    return sum * 2;
}

void IncomeManager::EnableDoubleIncome() {
    // A running boost restarts at full length; lengths never add up.
    DoubleIncomeSecondsLeft = 14400;
    UpdateIncome();
    m_doubleIncomeEndInitiated = false;
}

void IncomeManager::EnableVoyagerIncome() {
    VoyagerIncomeSecondsLeft = 1800;
    UpdateIncome();
    m_voyagerIncomeEndInitiated = false;
}

float IncomeManager::OfflineIncomeFor(int seconds) {
    seconds = std::clamp(seconds, 0, MaxOfflineSeconds);
    return float(seconds) * TotalIncomePerSecond * 2;
}

void IncomeManager::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    gameObject().AddComponent<PopulationIncome>();
    StartSequence(IncomeCycle());
}

void IncomeManager::OnEnable() {
    m_unpausedSub = vx::Subscription(TimeManager::OnApplicationUnpaused,
                                     [this](int seconds) { OnReturnFromSuspend(seconds); });
}

void IncomeManager::OnDisable() {
    m_unpausedSub.Reset();
}

void IncomeManager::Update() {
    const float dt = vx::Time::DeltaTime();
    DoubleIncomeSecondsLeft -= dt;
    VoyagerIncomeSecondsLeft -= dt;
    // Only the first crossing of zero is handled; the timers keep falling below it.
    if (DoubleIncomeSecondsLeft < 0 && !m_doubleIncomeEndInitiated) {
        UpdateIncome();
        m_doubleIncomeEndInitiated = true;
    }
    if (VoyagerIncomeSecondsLeft < 0 && !m_voyagerIncomeEndInitiated) {
        UpdateIncome();
        m_voyagerIncomeEndInitiated = true;
    }
}

void IncomeManager::OnReturnFromSuspend(int secondsSinceSuspend) {
    DoubleIncomeSecondsLeft = float(GameSave::GetDoubleIncomeSecondsLeft() - secondsSinceSuspend);
    VoyagerIncomeSecondsLeft = float(GameSave::GetVoyagerIncomeSecondsLeft() - secondsSinceSuspend);
    UpdateIncome();
    StartSequence(DelayOfflineIncome(secondsSinceSuspend));
}

vx::Sequence IncomeManager::IncomeCycle() {
    UpdateIncome();
    for (;;) {
        co_await vx::WaitSeconds{1.0f};
        ResourceManager::AddCoins(TotalIncomePerSecond);
    }
}

vx::Sequence IncomeManager::DelayOfflineIncome(int seconds) {
    co_await vx::WaitSeconds{0.3f};
    const float amount = OfflineIncomeFor(seconds);
    vx::Log::Info("Offline income: " + std::to_string(amount));
    // The offline-income popup (which lets the player double the amount) is not part of this
    // build yet; until it is, the amount is paid at once so no income is lost.
    ResourceManager::AddCoins(amount);
}
