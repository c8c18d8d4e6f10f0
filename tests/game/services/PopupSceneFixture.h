#pragma once
// The solar-system scene with the real screens, rocket, planets and camera, plus the services
// (desktop host, bridge, ads manager, popups) on a fresh in-memory store. Taps go through the
// real input and interface dispatch; the host's stand-in video lasts 0.5 s. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSettings.h"
#include "engine/host/LocalNotifications.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"
#include "game/economy/IncomeManager.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/UserInput.h"
#include "game/frame/GameSave.h"
#include "game/startup/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Constants.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/RocketBuilder.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "game/services/AdManager.h"
#include "game/services/AdsManagerInfo.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/support/EngineStepper.h"
#include "tests/game/support/LogCapture.h"
#include "tests/game/support/TutorialDone.h"

namespace servicestest {

class PopupScene : public ::testing::Test, public testsupport::EngineStepper {
  protected:
    // The stand-in video, and the bridge's wait after it, with a frame or two to spare.
    static constexpr float kVideo = 0.5f;
    static constexpr float kVideoAndReward = kVideo + 2.0f + 0.1f;

    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        testsupport::MarkTutorialDone();
        Constants::SaveDefaults();
        Constants::SetSeed(Constants::FirstSeed);
        vx::Input::Reset();
        vx::HostSettings::Reset();
        vx::HostSettings::VideoSeconds = kVideo;
        vx::LocalNotifications::Reset();
        // Class-wide state that would leak from an earlier test of the process.
        IncomeManager::ResetBoostTimers();
        PopupManager::IsPopupActing = false;
        UI_Generic::OnBackButton = nullptr;
        UserInput::Enabled = true;
        Initializer::StartingFresh = false;
        Initializer::Location = GameLocation::SolarSystem;
        AstronautManager::AstronautsInShip = 0;
        AdManager::ResetCallbacks();
        AdsManagerInfo::ClearLogs();
        vx::Time::SetTimeScale(1);
    }
    void TearDown() override {
        vx::Time::SetTimeScale(1);
        vx::HostSettings::Reset();
        AdManager::ResetCallbacks();
    }

    void Build() {
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
        engine.AddSubsystem(&physics);
        {
            vx::BuildScope build;
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            BuildFlightControllers();
            BuildRocket(LaunchPadPosition());
            BuildPlanetsAndCamera();
            BuildSolarSystemScreens();
            BuildServices();
        }
        Step();
        StepSeconds(0.6f);  // the scene fades in from black
        host = dynamic_cast<vx::DesktopHost*>(vx::HostPlayer::currentActivity());
    }


    bool OnScreen(const std::string& name) {
        return vx::UiAutomation::FindControl(name).has_value();
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(vx::UiAutomation::TapControl(name)) << name << " is not on screen";
        Step(2);
    }
    void BackKey() {
        vx::Input::InjectKey("Escape");
        Step(2);
    }

    PopupManager& Generic() { return *PopupManager::Of(Popup::Parent::Generic); }
    PopupManager& Ingame() { return *PopupManager::Of(Popup::Parent::SolarSystem); }
    template <class P>
    P* Find(PopupManager& manager, Popup::Type type) {
        return dynamic_cast<P*>(manager.GetPopupByType(type));
    }
    // Opens a popup through its manager and lets its appear clip finish.
    template <class P>
    P* Open(PopupManager& manager, Popup::Type type) {
        P* popup = Find<P>(manager, type);
        EXPECT_NE(popup, nullptr) << Popup::TypeName(type);
        if (!popup) return nullptr;
        manager.OpenPopup(popup, false);
        StepSeconds(0.4f);
        EXPECT_EQ(manager.Top(), popup);
        return popup;
    }
    // Taps the open popup's reward button and waits until its reward has been paid.
    void WatchToTheEnd() {
        Tap("watch");
        StepSeconds(kVideoAndReward);
    }
    static bool Shown(const vx::Ref<vx::GameObject>& node) { return node && node->ActiveSelf(); }
    int SentCount(const std::string& message) {
        int n = 0;
        for (const auto& m : AdsManagerInfo::SentLog()) n += m == message ? 1 : 0;
        return n;
    }

    testsupport::LogCapture log;
    vx::InputSystem input;
    vx::EventSystem events;
    vx::PhysicsWorld physics;
    vx::DesktopHost* host = nullptr;
};

}  // namespace servicestest
