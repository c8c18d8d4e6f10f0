#include "game/audio/HapticsManager.h"

#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"

bool HapticsManager::IsHapticsEnabled() {
    return Save::GetBool(SaveKeys::HapticsEnabled, true);
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    HapticsEnabled = enabled;
    SaveHapticsEnabled(enabled);
}

void HapticsManager::SaveHapticsEnabled(bool enabled) {
    Save::SetBool(SaveKeys::HapticsEnabled, enabled);
}

void HapticsManager::Awake() {
    SingletonBehaviour::Awake();
    HapticsEnabled = IsHapticsEnabled();
}

// The desktop build has no vibration motor: the hooks only count, so a device layer can be put
// behind them without touching the callers.
void HapticsManager::OnBoost(BoostRankValue::RankValue) {
    if (HapticsEnabled) ++PulseCount;
}
void HapticsManager::OnLanded() {
    if (HapticsEnabled) ++PulseCount;
}
void HapticsManager::OnExploded() {
    if (HapticsEnabled) ++PulseCount;
}
void HapticsManager::OnGalaxyShipLaunched() {
    if (HapticsEnabled) ++PulseCount;
}
