#include "game/economy/PopulationIncome.h"

#include "game/economy/IncomeManager.h"
#include "game/flight/GameCugtas.h"
#include "game/frame/Constants.h"

void PopulationIncome::UpdateSolarSystemData() {
    m_data = GameSave::GetAllSolarSystemsData();
}

float PopulationIncome::GetIncomePerSecondOnSolarSystem(int ssIndex) {
    if (ssIndex == Constants::FirstSeed) ssIndex = Constants::SolarSystemCount + 1;
    if (ssIndex < 0 || ssIndex >= int(m_data.size())) return 0;
    const GameSave::SolarSystemData& d = m_data[std::size_t(ssIndex)];
    return (BaseIncomePerHabitantPerSecond * float(d.Population)) *
           (float(d.DiscoveredSeqIndex) * SolarSystemMultiplier);
}

void PopulationIncome::Awake() {
    UpdateSolarSystemData();
}

void PopulationIncome::OnEnable() {
    m_gameOverSub = vx::Subscription(GameCugtas::OnGameOver, [](GameCugtas::FlightEndCause, bool) {
        IncomeManager::UpdateIncome();
    });
}

void PopulationIncome::OnDisable() {
    m_gameOverSub.Reset();
}
