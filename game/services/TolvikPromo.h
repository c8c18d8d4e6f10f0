#pragma once
// The facade of a cross-promotion service (a promotion square and a promotion interstitial).
// No promotion service is connected, so nothing visible happens: screens may take the square
// down before they show themselves without caring whether it was ever up.

#include <string>

#include "engine/core/Event.h"

class TolvikPromo {
  public:
    static inline int showCount = 0;
    // Nothing raises these while no promotion service is connected.
    static inline vx::Event<> OnInterstitialLoaded;
    static inline vx::Event<> OnInterstitialClosed;

    static void RequestTolvikPromo() {
        if (showCount == 0) showCount = 1;
    }
    static void FetchTolvikSquare() {}
    static void ShowTolvikSquare(float /*positionX*/, float /*positionY*/) {}
    static void RemoveTolvikSquare() {}

    // Called by the promotion service by name.
    void interstitielDidLoad(const std::string&) {}
    void interstitielDidFailToLoad(const std::string&) {}
    void interstitielDidClose(const std::string&) {}
    void squareIsReady(const std::string&) {}
};

class TolvikPromotionAndroid {
  public:
    static void Show() {}
};
