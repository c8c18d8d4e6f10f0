#pragma once
// The total income of every colony, paid into the wallet once a second while the game runs and
// once, capped, for the time it was closed; and the two timed boosts that multiply it.

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class IncomeManager : public vx::SingletonBehaviour<IncomeManager> {
public:
    static inline float TotalIncomePerSecond = 0;
    static inline const int MaxOfflineSeconds = 28800;
    static inline float DoubleIncomeSecondsLeft = 0;
    static inline float VoyagerIncomeSecondsLeft = 0;
    static bool DoubleIncomeEnabled() { return DoubleIncomeSecondsLeft > 0; }
    static bool VoyagerIncomeEnabled() { return VoyagerIncomeSecondsLeft > 0; }

    // Stores both timers so a boost the player earned survives a restart (scene changes, quit).
    static void SaveBoostTimers();

    static void UpdateIncome();
    static float GetIncomePerSecond();
    static void EnableDoubleIncome();
    static void EnableVoyagerIncome();
    // The offline payment for that many seconds (clamped to MaxOfflineSeconds).
    static float OfflineIncomeFor(int seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnReturnFromSuspend(int secondsSinceSuspend);
    vx::Sequence IncomeCycle();
    vx::Sequence DelayOfflineIncome(int seconds);

    static inline bool m_doubleIncomeEndInitiated = false;
    static inline bool m_voyagerIncomeEndInitiated = false;
    vx::Subscription m_unpausedSub;
};
