#pragma once
// The coin wallet. The balance is fractional (income arrives in fractions of a coin); every price
// test and display uses its ceiling. A new balance is always computed from the stored one.

#include <cmath>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class ResourceManager : public vx::SingletonBehaviour<ResourceManager> {
public:
    static inline float m_floatCointCount = 0;
    static float CoinCount() { return std::ceil(m_floatCointCount); }

    // Raised after each change with the signed change (not the new balance).
    static inline vx::Event<float> OnCoinCountChanged;
    static inline vx::Event<> OnNotEnoughCoins;

    static void AddCoins(float amount);
    static void DeductCoins(float amount);
    // True when price ≤ CoinCount; a refusal with notify raises OnNotEnoughCoins.
    static bool HasEnoughCoins(float price, bool notify);

    void Awake() override;
};
