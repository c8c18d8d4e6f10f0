#include "game/economy/IncomeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/economy/PopulationIncome.h"
#include "game/economy/TimeManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/PlayState.h"
#include "game/frame/ResourceManager.h"

namespace {
// Smaller offline amounts are paid at once; from here on the player may double them.
constexpr float kOfflinePopupThreshold = 100.0f;
constexpr float kOfflineDelay = 0.3f;
}  // namespace

void IncomeManager::SaveBoostTimers() {
    if (!m_boostTimersLoaded) return;
    // Whole seconds, never below 0: a finished boost is stored as finished.
    GameSave::SaveDoubleIncomeSecondsLeft(int(std::ceil(std::max(0.0f, DoubleIncomeSecondsLeft))));
    GameSave::SaveVoyagerIncomeSecondsLeft(
        int(std::ceil(std::max(0.0f, VoyagerIncomeSecondsLeft))));
}

void IncomeManager::LoadBoostTimers(int secondsAway) {
    // A clock set back (a stamp in the future) gives negative seconds; subtracting them would
    // lengthen the boosts by that much (a year back: a year of double income). Time away is
    // never negative; the subtraction is done in 64 bits so no stored value can overflow it.
    const long long away = secondsAway > 0 ? secondsAway : 0;
    DoubleIncomeSecondsLeft = float(GameSave::GetDoubleIncomeSecondsLeft() - away);
    VoyagerIncomeSecondsLeft = float(GameSave::GetVoyagerIncomeSecondsLeft() - away);
    m_doubleIncomeEndInitiated = false;
    m_voyagerIncomeEndInitiated = false;
    m_boostTimersLoaded = true;
}

void IncomeManager::ResetBoostTimers() {
    DoubleIncomeSecondsLeft = 0;
    VoyagerIncomeSecondsLeft = 0;
    m_boostTimersLoaded = false;
}

void IncomeManager::UpdateIncome() {
    PopulationIncome::UpdateSolarSystemData();
    const float before = TotalIncomePerSecond;
    TotalIncomePerSecond = GetIncomePerSecond();
    if (TotalIncomePerSecond != before) OnIncomeChanged();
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
    OnBoostTimerShown(true);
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
        OnBoostTimerShown(false);
        UpdateIncome();
        m_doubleIncomeEndInitiated = true;
    }
    if (VoyagerIncomeSecondsLeft < 0 && !m_voyagerIncomeEndInitiated) {
        UpdateIncome();
        m_voyagerIncomeEndInitiated = true;
    }
}

void IncomeManager::OnReturnFromSuspend(int secondsSinceSuspend) {
    // The launch normally read the timers before its first scene change; a scene started on its
    // own (a test, a tool) reads them here.
    if (!m_boostTimersLoaded) LoadBoostTimers(secondsSinceSuspend);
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

void IncomeManager::Start() {
    if (IsDuplicate()) return;
    // An offer left open in an earlier scene or run comes back in this one, once.
    if (!m_offlineOfferStarted && GameSave::GetPendingOfflineIncome() > 0)
        StartSequence(DelayOfflineIncome(0));
}

vx::Sequence IncomeManager::DelayOfflineIncome(int seconds) {
    m_offlineOfferStarted = true;
    co_await vx::WaitSeconds{kOfflineDelay};
    // An offer not collected yet (the game quit or the scene changed with it open) is offered
    // again together with this absence.
    const float pending = GameSave::GetPendingOfflineIncome();
    const float amount = OfflineIncomeFor(seconds) + pending;
    vx::Log::Info("Offline income: " + std::to_string(amount));
    if (amount >= kOfflinePopupThreshold && !PlayState::FlightOnGoing()) {
        OfferAnswer answer = OfferAnswer::Ignored;
        OnOfflineIncomeOffered.Invoke(
            std::ceil(amount), pending > 0 && GameSave::IsPendingOfflineIncomeDoubled(), answer);
        if (answer != OfferAnswer::Ignored) co_return;
    }
    ResourceManager::AddCoins(amount);
    GameSave::ClearPendingOfflineIncome();
}
