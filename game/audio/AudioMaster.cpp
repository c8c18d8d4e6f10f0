/*
 * Plays the not-enough-coins sound when ResourceManager raises that event, subscribed from
 * OnEnable until OnDisable.
 */
#include "game/audio/AudioMaster.h"

#include "game/audio/AudioManager.h"
#include "game/frame/ResourceManager.h"

void AudioMaster::OnEnable() {
    m_notEnoughCoinsSub = vx::Subscription(ResourceManager::OnNotEnoughCoins, [] {
        if (AudioManager* am = AudioManager::Instance()) am->PlaySFX(Generic.NotEnoughCoins);
    });
}

void AudioMaster::OnDisable() {
    m_notEnoughCoinsSub.Reset();
}
