#pragma once
// A headless solar-system scene with the real screens (and, when asked, the rocket, planets and
// camera) on a fresh in-memory store; the pointer and keys go through the real input and
// interface dispatch. Frames are exactly 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/TimeManager.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/OperateManager.h"
#include "game/flight/UserInput.h"
#include "game/frame/GameSave.h"
#include "game/startup/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Constants.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/RocketBuilder.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/support/EngineStepper.h"
#include "tests/game/support/TutorialDone.h"

namespace screentest {

struct SceneOptions {
    bool world = true;    // rocket, planets, camera
    bool income = false;  // the income and time managers (offline income)
    int pods = 5;
    float coins = 0;
    int aboard = 0;       // astronauts aboard the home rocket
    int population = 0;   // of the home system's first planet
    float settle = 0.6f;  // seconds run after the build (the fade-in takes 0.5)
};

class ScreenScene : public ::testing::Test, public testsupport::EngineStepper {
  protected:
    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        testsupport::MarkTutorialDone();
        vx::Log::SetConsole(false);
        Constants::SaveDefaults();
        Constants::SetSeed(Constants::FirstSeed);
        vx::Input::Reset();
        // Class-wide state that would leak from an earlier test of the process.
        IncomeManager::ResetBoostTimers();
        IncomeManager::TotalIncomePerSecond = 0;
        PopupManager::IsPopupActing = false;
        UI_Generic::OnBackButton = nullptr;
        UserInput::Enabled = true;
        Initializer::StartingFresh = false;
        Initializer::Location = GameLocation::SolarSystem;
        AstronautManager::AstronautsInShip = 0;
        vx::Time::SetTimeScale(1);
    }
    void TearDown() override {
        vx::Time::SetTimeScale(1);
        vx::Log::SetConsole(true);
    }

    void Build(SceneOptions o = {}) {
        auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.PodCount = o.pods;
        home.AstronautsInShip = o.aboard;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
        GameSave::SaveCoinCount(o.coins);
        if (o.population > 0) {
            GameSave::SavePlanetPopulation(0, o.population);
            home = GameSave::GetSolarSystemData(Constants::FirstSeed);
            home.Population = o.population;
            GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
        }
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
        engine.AddSubsystem(&physics);
        {
            vx::BuildScope build;
            vx::GameObject* managers = vx::GameObject::Create("Managers");
            managers->AddComponent<ResourceManager>();
            if (o.income) {
                managers->AddComponent<IncomeManager>();
                managers->AddComponent<TimeManager>();
            }
            BuildFlightControllers();
            if (o.world) {
                BuildRocket(LaunchPadPosition());
                BuildPlanetsAndCamera();
            }
            screens = BuildSolarSystemScreens();
        }
        // The scene fades in from black; the fade takes the pointer until it is clear.
        Step();
        StepSeconds(o.settle);
    }


    // The named control's centre on screen (it must be on screen).
    glm::vec2 Where(const std::string& name) {
        auto p = vx::UiAutomation::FindControl(name);
        EXPECT_TRUE(p.has_value()) << name << " is not on screen";
        return p.value_or(glm::vec2(0));
    }
    // A press and a release on the named control over two frames.
    void Tap(const std::string& name) {
        ASSERT_TRUE(vx::UiAutomation::TapControl(name)) << name;
        Step(2);
    }
    void Press(const std::string& name) {
        vx::Input::InjectPointerDown(Where(name));
        Step();
    }
    void Release() {
        vx::Input::InjectPointerUp();
        Step();
    }
    void BackKey() {
        vx::Input::InjectKey("Escape");
        Step(2);
    }

    PopupManager& Generic() { return *PopupManager::Of(Popup::Parent::Generic); }
    Popup* TopPopup() { return Generic().Top(); }

    vx::InputSystem input;
    vx::EventSystem events;
    vx::PhysicsWorld physics;
    ScreenObjects screens;
};

}  // namespace screentest
