#pragma once
// The total income of every colony, paid into the wallet once a second while the game runs and
// once, capped, for the time it was closed; and the two timed boosts that multiply it.

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class IncomeManager : public vx::SingletonBehaviour<IncomeManager> {
public:
    // How the screens answered an offline-income offer.
    enum class OfferAnswer { Ignored, Shown, AlreadyShown };
    // An offline amount worth offering (coins, whether they are already doubled, the answer):
    // the shared screen shows it in its popup. Ignored, the coins are paid at once; an offer
    // already on screen keeps its own amount and this one is dropped.
    static inline vx::Event<float, bool, OfferAnswer&> OnOfflineIncomeOffered;

    static inline float TotalIncomePerSecond = 0;
    static inline const int MaxOfflineSeconds = 28800;
    static inline float DoubleIncomeSecondsLeft = 0;
    static inline float VoyagerIncomeSecondsLeft = 0;
    static bool DoubleIncomeEnabled() { return DoubleIncomeSecondsLeft > 0; }
    static bool VoyagerIncomeEnabled() { return VoyagerIncomeSecondsLeft > 0; }

    // Stores both timers so a boost the player earned survives a restart (scene changes, quit).
    // Does nothing until LoadBoostTimers has run: the timers in memory are zeros until then, and
    // storing them would wipe the boosts the last run left.
    static void SaveBoostTimers();
    // Reads the stored timers less the time away (never lengthened by a clock set back). Runs
    // once per app launch, before the first scene change can store anything.
    static void LoadBoostTimers(int secondsAway);
    static bool BoostTimersLoaded() { return m_boostTimersLoaded; }
    // Forgets that the timers were read (a new launch in tests, or after the save was wiped).
    static void ResetBoostTimers();

    static void UpdateIncome();
    // Raised by UpdateIncome when the total changed (a landing, a boost that starts or ends).
    static inline vx::Event<> OnIncomeChanged;
    // The double-income boost started (true) or ran out (false); the boost button shows its timer.
    static inline vx::Event<bool> OnBoostTimerShown;
    static float GetIncomePerSecond();
    static void EnableDoubleIncome();
    static void EnableVoyagerIncome();
    // The offline payment for that many seconds (clamped to MaxOfflineSeconds).
    static float OfflineIncomeFor(int seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Start() override;

private:
    void OnReturnFromSuspend(int secondsSinceSuspend);
    vx::Sequence IncomeCycle();
    vx::Sequence DelayOfflineIncome(int seconds);

    static inline bool m_doubleIncomeEndInitiated = false;
    static inline bool m_voyagerIncomeEndInitiated = false;
    static inline bool m_boostTimersLoaded = false;
    vx::Subscription m_unpausedSub;
    bool m_offlineOfferStarted = false;
};
