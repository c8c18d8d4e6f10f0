#pragma once
// The income of one solar system: inhabitants × a fixed rate × how late the system was
// discovered, from a snapshot of what every saved solar-system record holds of those two.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/frame/GameSave.h"

class PopulationIncome : public vx::Component {
public:
    struct SystemIncome {
        int Population = 0;
        int DiscoveredSeqIndex = 0;
    };
    // Slot i: solar system i (0..50); slot 51: the home system.
    static inline std::vector<SystemIncome> m_data;
    static inline float BaseIncomePerHabitantPerSecond = 0.004f;
    static inline float SolarSystemMultiplier = 0.75f;

    static void UpdateSolarSystemData();
    // A slot 0..51, or the home system's id (993) for slot 51.
    static float GetIncomePerSecondOnSolarSystem(int ssIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    vx::Subscription m_gameOverSub;
};
