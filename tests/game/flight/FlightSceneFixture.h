#pragma once
// A headless solar-system scene with the real flight: controllers and screens, the rocket, the
// planets and the camera, on a fresh in-memory store. Tests drive it by raising taps and
// stepping frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Constants.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/RocketBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "tests/game/support/EngineStepper.h"
#include "tests/game/support/TutorialDone.h"

namespace flighttest {

using State = OperateManager::State;
using Cause = SpaceshipMaster::FlightEndCause;

class FlightScene : public ::testing::Test, public testsupport::EngineStepper {
  protected:
    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        testsupport::MarkTutorialDone();
        vx::Log::SetConsole(false);
        Constants::SaveDefaults();
        Constants::SetSeed(Constants::FirstSeed);
        m_gameOverSub = vx::Subscription(GameCugtas::OnGameOver, [this](Cause c, bool) {
            gameOvers.push_back(c);
            gameOverTimes.push_back(now);
        });
    }
    void TearDown() override {
        m_gameOverSub.Reset();
        vx::Log::SetConsole(true);
    }

    // Builds the scene with `pods` pods and runs its first frames.
    void Build(int pods = 5) {
        auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.PodCount = pods;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
        vx::Input::Reset();
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
        engine.AddSubsystem(&physics);
        {
            vx::BuildScope build;
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            objects = BuildFlightControllers();
            BuildRocket(LaunchPadPosition());
            world = BuildPlanetsAndCamera();
            BuildFlightInterface(objects);
        }
        Step(2);
    }


    void Tap() { MainInputButton::OnTap(); }
    State StateNow() const { return OperateManager::_State; }
    GameCugtas& Round() const { return *GameCugtas::Instance(); }
    OperateManager& Operate() const { return *OperateManager::Instance(); }

    // Ignites and waits until the first boost window runs.
    void LaunchAndWaitForWindow() {
        Tap();
        ASSERT_EQ(StateNow(), State::Igniting);
        ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Flying; }, 5));
        Step();
    }
    // Taps when the used fraction of the window is f (then the frame runs the tap's effects).
    void TapAtFraction(float f) {
        ASSERT_TRUE(
            StepUntil([&] { return 1.0f - Round().BoostTimeLeft / Round().BoostTimeMax >= f; }, 5));
        Tap();
    }
    // Waits for the boost push to end and the next window to open.
    void WaitForPushEnd() {
        ASSERT_TRUE(StepUntil([&] { return StateNow() != State::Boosting; }, 3));
    }

    vx::InputSystem input;
    vx::EventSystem events;
    vx::PhysicsWorld physics;
    FlightSceneObjects objects;
    WorldSceneObjects world;
    std::vector<Cause> gameOvers;
    std::vector<float> gameOverTimes;

  private:
    vx::Subscription m_gameOverSub;
};

}  // namespace flighttest
