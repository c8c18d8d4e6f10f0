/*
 * Updates the stored coin balance and its in-memory copy before raising the change event, so a
 * handler already reads the new amount.
 */
#include "game/frame/ResourceManager.h"

#include "game/frame/GameSave.h"

void ResourceManager::Awake() {
    SingletonBehaviour::Awake();
    m_floatCointCount = GameSave::GetCoinCount();
}

void ResourceManager::AddCoins(float amount) {
    const float balance = GameSave::GetCoinCount() + amount;
    GameSave::SaveCoinCount(balance);
    m_floatCointCount = balance;
    OnCoinCountChanged(amount);
}

void ResourceManager::DeductCoins(float amount) {
    const float balance = GameSave::GetCoinCount() - amount;
    GameSave::SaveCoinCount(balance);
    m_floatCointCount = balance;
    OnCoinCountChanged(-amount);
}

bool ResourceManager::HasEnoughCoins(float price, bool notify) {
    // A balance of 9.2 counts as 10 and passes a price of 10; deducting it then leaves -0.8.
    const bool enough = price <= CoinCount();
    if (!enough && notify) OnNotEnoughCoins();
    return enough;
}
