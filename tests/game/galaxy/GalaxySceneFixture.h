#pragma once
// The real galaxy scene, headless, on a fresh in-memory store: the engine with input, interface
// and physics, the game's scenes registered. Taps go through the input path; frames are 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/flight/UserInput.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Save.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxyCamera.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/GalaxySpaceship.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"

namespace galaxytest {

class GalaxyScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        vx::Log::SetConsole(false);
        m_logId = vx::Log::AddListener([this](vx::LogLevel, const std::string& l) { log.push_back(l); });
        vx::Input::Reset();
        PopupManager::IsPopupActing = false;
        UI_Generic::OnBackButton = nullptr;
        UserInput::Enabled = true;
        GalaxySolarSystemManager::NewSolarSystemDiscovered = false;
        vx::Time::SetTimeScale(1);
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&ui);
        engine.AddSubsystem(&physics);
        RegisterGameScenes();
        Constants::SaveDefaults();
        // Past the first visit's introduction unless a test asks for it.
        Save::SetBool("HasVisitedGalaxy", true);
    }
    void TearDown() override {
        vx::Log::RemoveListener(m_logId);
        vx::Log::SetConsole(true);
    }

    // Discovered systems beyond home, in this order of discovery (sequence 2, 3, ...).
    void Discover(const std::vector<int>& ids) {
        int seq = 1;
        for (int id : ids) {
            GameSave::SolarSystemData d = GameSave::GetSolarSystemData(id);
            d.Status = GameSave::SolarSystemData::Discovered;
            d.DiscoveredSeqIndex = ++seq;
            d.Name = "Colony " + std::to_string(id);
            GameSave::SaveSolarSystemData(id, d);
        }
        GameSave::SaveDiscoveredSolarSystemCount(seq);
    }
    void SetPopulation(int people) {
        GameSave::SolarSystemData home = GameSave::GetSolarSystemData(Constants::FirstSeed);
        home.Population = people;
        GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    }

    void Load(const std::string& scene = "Galaxy") {
        engine.Scenes().LoadSceneNow(scene);
        Run(0.7f);
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
    }
    // Runs until `done` or the time is up; the seconds it took (or -1).
    template <class F>
    float RunUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return float(i) * kFrame;
            engine.Frame(kFrame);
        }
        return done() ? seconds : -1.0f;
    }

    GalaxySolarSystemManager* Manager() { return GalaxySolarSystemManager::Instance(); }
    GalaxySolarSystemStar* Star(int id) {
        for (const auto& s : Manager()->Stars())
            if (s && s->Seed == id) return s.Get();
        return nullptr;
    }
    // A tap where the galaxy camera shows a world point, through the real input path.
    void TapWorld(const glm::vec3& p) {
        const glm::vec3 s = GalaxyCamera::Instance()->Camera()->WorldToScreenPoint(p);
        vx::Input::InjectPointerDown({s.x, s.y});
        engine.Frame(kFrame);
        vx::Input::InjectPointerUp({s.x, s.y});
        Run(0.1f);
    }
    std::string Scene() { return engine.Scenes().ActiveSceneName(); }
    int Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }

    vx::Engine engine;
    vx::InputSystem input;
    vx::EventSystem ui;
    vx::PhysicsWorld physics;
    std::vector<std::string> log;

  private:
    int m_logId = 0;
};

}  // namespace galaxytest
