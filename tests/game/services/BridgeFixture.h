#pragma once
// A headless engine with a scripted host behind the bridge: it records every command the game
// sends and answers only what a test tells it to, through the same queue a real host uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HostActivity.h"
#include "game/services/AdManager.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/Const.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace servicestest {

class ScriptedHost : public vx::HostActivity {
  public:
    void receiveVemraMessage(const std::string& message) override { received.push_back(message); }
    std::vector<std::string> received;
};

class BridgeTest : public testsupport::FreshStore {
  protected:
    void SetUp() override {
        FreshStore::SetUp();
        vx::Time::SetTimeScale(1);
        Const::ResetSwitches();
        AdsManagerInfo::ClearLogs();
        AdManager::ResetCallbacks();
        host = vx::GameObject::Create("Host")->AddComponent<ScriptedHost>();
        vx::HostPlayer::SetCurrentActivity(host);
    }
    void TearDown() override {
        AdManager::ResetCallbacks();
        Const::ResetSwitches();
        vx::HostPlayer::SetCurrentActivity(nullptr);
        FreshStore::TearDown();
    }

    AdsManagerInfo* MakeBridge(bool open = true) {
        vx::BuildScope build;  // settings first, then its creation step
        auto* b = vx::GameObject::Create("AdsManagerInfo")->AddComponent<AdsManagerInfo>();
        b->isOpen = open;
        return b;
    }
    void Step(int frames = 1) { engine.RunFrames(frames); }
    void StepSeconds(float s) { engine.RunSeconds(s); }

    testsupport::LogCapture log;
    vx::Engine engine;
    ScriptedHost* host = nullptr;
};

}  // namespace servicestest
