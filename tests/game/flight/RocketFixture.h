#pragma once
// A fresh engine with physics and an empty store, and the rocket's scene objects built by the
// game's own builder: the catalogue and the body, with the rocket assembled on the pad.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/flight/Vesselship.h"
#include "game/scenes/RocketBuilder.h"
#include "tests/game/support/FreshStore.h"

namespace testsupport {

class RocketTest : public FreshStore {
  protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    RocketTest() {
        vx::Log::SetConsole(false);
        engine.AddSubsystem(&physics);
    }
    ~RocketTest() override { vx::Log::SetConsole(true); }

    void SetUp() override {
        FreshStore::SetUp();
        OperateManager::_State = OperateManager::State::WaitingForIgnition;
        OperateManager::MaxPods = OperateManager::PodsLeft = 5;
        OperateManager::SpaceshipMaster.Reset();
    }

    // The catalogue and the body; the rocket is assembled with `pods` pods (capsule included).
    SpaceshipMaster* BuildAssembled(int pods = 5, glm::vec3 pad = glm::vec3(0)) {
        OperateManager::MaxPods = OperateManager::PodsLeft = pods;
        objects = BuildRocket(pad);
        OperateManager::SpaceshipMaster = vx::Ref<SpaceshipMaster>(objects.spaceshipMaster);
        objects.spaceshipMaster->Initialize();
        return objects.spaceshipMaster;
    }
    Vesselship* Ship() const { return objects.spaceshipMaster->Spaceship(); }

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    void Seconds(float s, float dt = kStep) { Frames(int(s / dt + 0.5f), dt); }

    vx::Engine engine;
    vx::PhysicsWorld physics;
    RocketSceneObjects objects;
};

}  // namespace testsupport
