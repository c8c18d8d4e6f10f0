#include "game/galaxy/GalaxySolarSystemManager.h"

#include "game/economy/Economy.h"
#include "game/economy/Ranks.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"

void GalaxySolarSystemManager::InitializeSolarSystemCount() {
    DiscoveredSolarSystems = GameSave::GetDiscoveredSolarSystemCount();
}

bool GalaxySolarSystemManager::IsGalaxyShipAvailable() {
    const int d = GameSave::GetDiscoveredSolarSystemCount();
    if (Ranks::CurrentRank.Index < d + 1) return false;
    return d < 2 || ResourceManager::HasEnoughCoins(Economy::GalaxyShipLaunchCost(), false);
}
