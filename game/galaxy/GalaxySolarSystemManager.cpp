#include "game/galaxy/GalaxySolarSystemManager.h"

#include "game/frame/GameSave.h"

void GalaxySolarSystemManager::InitializeSolarSystemCount() {
    DiscoveredSolarSystems = GameSave::GetDiscoveredSolarSystemCount();
}
