#include "game/economy/PopulationIncome.h"

#include "game/economy/IncomeManager.h"
#include "game/flight/GameCugtas.h"
#include "game/frame/Constants.h"

void PopulationIncome::UpdateSolarSystemData() {
    // Read at every income change and scene start: only the two fields the income uses (a whole
    // record is eight reads and as many keys composed), in the records' order.
    m_data.clear();
    m_data.reserve(static_cast<std::size_t>(Constants::SolarSystemCount) + 2);
    const auto read = [](int index) {
        SystemIncome s;
        s.DiscoveredSeqIndex = GameSave::GetDiscoveredSeqIndex(index);
        s.Population = GameSave::GetSolarSystemPopulation(index);
        return s;
    };
    for (int i = 0; i <= Constants::SolarSystemCount; ++i) m_data.push_back(read(i));
    m_data.push_back(read(Constants::FirstSeed));
}

float PopulationIncome::GetIncomePerSecondOnSolarSystem(int ssIndex) {
    if (ssIndex == Constants::FirstSeed) ssIndex = Constants::SolarSystemCount + 1;
    if (ssIndex < 0 || ssIndex >= int(m_data.size())) return 0;
    const SystemIncome& d = m_data[std::size_t(ssIndex)];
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
