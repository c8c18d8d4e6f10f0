#pragma once
// The population bookkeeping of the running solar system: the total over its planets, the
// level-up check against the next rank target, and the new colony written after a landing.

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class SolarSystem : public vx::SingletonBehaviour<SolarSystem> {
  public:
    static inline int TotalSolarSystemPopulation = 0;
    static inline vx::Event<> OnLevelUp;
    static inline vx::Event<> OnPopulationChanged;
    // The count and the rank are up to date, before OnPopulationChanged: the achievements look
    // at the full solar system and the crew aboard.
    static inline vx::Event<> OnPopulationCounted;

    // Slots summed for the total; only the first ten are ever written.
    static constexpr int kPopulationSlots = 15;

    // Recounts and updates the rank, then raises OnPopulationCounted and OnPopulationChanged.
    void UpdatePopulationCount();
    // Adds the astronauts aboard to the landing planet and stores the new total.
    void SaveNewPopulationData();
    void OnLand() { UpdatePopulationCount(); }

    static int CountPopulation();

    void Start() override;
};
