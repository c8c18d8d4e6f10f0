#pragma once
// The vibration switch and the vibration hooks of the flight (the desktop build has no motor, so
// the hooks only count what would have vibrated).

#include "engine/core/SingletonBehaviour.h"
#include "game/flight/BoostRankValue.h"

class HapticsManager : public vx::SingletonBehaviour<HapticsManager> {
public:
    static inline bool HapticsEnabled = true;
    static bool IsHapticsEnabled();
    static void SetHapticsEnabled(bool enabled);
    static void SaveHapticsEnabled(bool enabled);

    static void OnBoost(BoostRankValue::RankValue value);
    static void OnLanded();
    static void OnExploded();
    static void OnGalaxyShipLaunched();

    static inline int PulseCount = 0;  // hooks called while enabled

    void Awake() override;
};
