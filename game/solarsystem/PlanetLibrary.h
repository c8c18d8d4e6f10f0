#pragma once
// The catalogue of planet models: the landable planet lists (a theme picks one), the backdrop
// planet lists and the asteroid models. Each getter takes the caller's generator state by value
// and draws from its own copy.

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/frame/LFSRState.h"
#include "game/solarsystem/DecorationPlanetList.h"
#include "game/solarsystem/PlanetaryChart.h"

class PlanetLibrary : public vx::SingletonBehaviour<PlanetLibrary> {
  public:
    // Scene data.
    std::vector<PlanetaryChart> PlanetLists;
    std::vector<DecorationPlanetList> DecorationPlanetLists;
    std::vector<vx::Prefab> Asteroids;

    // The next position of a list used in order, and the positions a random-order list has
    // handed out during this scene load.
    static inline int m_planetIndex = 0;
    static inline std::vector<int> m_pickedIndexes;

    // The model for the next landable planet, from the current theme's list. An empty prefab
    // (logged) when the library or the list is missing.
    static vx::Prefab GetNextPlanet(LFSRState random);
    static vx::Prefab GetNextDecorationPlanet(LFSRState random);
    vx::Prefab GetRandomAsteroid(LFSRState random) const;
    static bool IsPickedPreviously(int index);
    // Logs every random-order list too short to give ten planets different models.
    void PlanetListErrorCheck() const;

    void Awake() override;

  private:
    // The theme's index into a list array, or 0 (logged) when it is out of range.
    static int ListIndexFor(int themeIndex, std::size_t listCount, const char* what);
};
