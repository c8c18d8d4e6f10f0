#pragma once
// The galaxy's discovery bookkeeping that every scene needs: how many solar systems have been
// discovered, and which one was entered from the galaxy map (none until the map is built).

#include "engine/core/SingletonBehaviour.h"

class GalaxySolarSystemStar;

class GalaxySolarSystemManager : public vx::SingletonBehaviour<GalaxySolarSystemManager> {
public:
    static inline int DiscoveredSolarSystems = 1;
    static inline GalaxySolarSystemStar* CurrentSolarSystem = nullptr;

    // Caches the discovered-system count from the save (every scene's start).
    static void InitializeSolarSystemCount();
    // The galaxy ship may be launched: one more rank per discovery, and the launch cost in coins
    // from the second trip on.
    static bool IsGalaxyShipAvailable();
};
