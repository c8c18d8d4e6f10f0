#pragma once
// What the game does when the SDK reports on its two ad objects: mostly log, reload after a
// close, and give up the interstitial after an error.

#include "engine/host/AdNetwork.h"

class RewardVideoAdListener : public vx::AdListener {
  public:
    void OnError(const std::string& error) override;
    void OnLoad() override;
    void OnAdShow(const std::string& ad) override;
    void OnAdClick(const std::string& ad) override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnSkippedVideo() override {}
    void OnVideoError(const std::string& error) override;
};

class IntersititialAdListener : public vx::AdListener {
  public:
    void OnError(const std::string& error) override;
    void OnLoad() override;
    void OnAdShow(const std::string& ad) override;
    void OnAdClick(const std::string& ad) override;
    void OnAdClose() override;
    void OnVideoComplete() override {}
    void OnSkippedVideo() override {}
    void OnVideoError(const std::string&) override {}
};
