// The solar-system scene's build time with its ten planets populated (none, 100 each — the
// system's cap of 1,000 in all — and 1,000 each), and the share the screens take: the scene is
// loaded by name as the game loads it, headless, and timed from the load call to its return
// (builders plus every creation step); also the tutorial's and the capsules' interface on their
// own. Prints "name median_ms min_ms" lines.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Constants.h"
#include "game/scenes/CapsuleBuilder.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/ui/UI_Main.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s %8.2f %8.2f\n", name, ms[ms.size() / 2], ms.front());
}

void Populate(int perPlanet) {
    int total = 0;
    for (int i = 0; i < 10; ++i) {
        GameSave::SavePlanetPopulation(i, perPlanet);
        total += perPlanet;
    }
    auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
    home.Population = total;
    GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
}

struct Rig {
    Rig() {
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
        engine.AddSubsystem(&physics);
        RegisterGameScenes();
        // An extra scene with the screens alone, over the controllers they need.
        engine.Scenes().Register("ScreensOnly", [] {
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            BuildFlightControllers();
            BuildSolarSystemScreens();
        });
        // The tutorial's view and tap marker and the capsule button and panel, over the same.
        engine.Scenes().Register("TutorialAndCapsules", [] {
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            BuildFlightControllers();
            vx::BuildScope build;
            vx::Transform* canvas = &vx::Canvas::Create("Canvas", 20)->transform();
            BuildTutorialView(canvas);
            BuildTapMarker(canvas);
            auto* main =
                vx::RectTransform::Create("UI_Main", canvas)->gameObject().AddComponent<UI_Main>();
            BuildCapsulesButton(canvas, main);
            BuildCapsuleSelection(canvas, main);
        });
        engine.Scenes().Register("ControllersOnly", [] {
            vx::GameObject::Create("Managers")->AddComponent<ResourceManager>();
            BuildFlightControllers();
        });
    }
    std::vector<double> Time(const char* scene) {
        std::vector<double> ms;
        for (int i = 0; i < kRuns + 1; ++i) {
            const auto t0 = Clock::now();
            engine.Scenes().LoadSceneNow(scene);
            const auto t1 = Clock::now();
            engine.Frame(1.0f / 60.0f);  // the first frame's steps, as a real load would run
            if (i > 0) ms.push_back(Ms(t1 - t0));  // the first load also builds shared content
        }
        return ms;
    }
    vx::Engine engine;
    vx::InputSystem input;
    vx::EventSystem events;
    vx::PhysicsWorld physics;
};

}  // namespace

int main() {
    vx::Log::SetConsole(false);
    vx::SetPrefs(vx::PrefStore::InMemory());
    Constants::SaveDefaults();
    Constants::SetSeed(Constants::FirstSeed);
    Rig rig;
    std::printf("%-44s %8s %8s\n", "scene build", "median", "min");
    for (int perPlanet : {0, 100, 1000}) {
        Populate(perPlanet);
        char name[64];
        std::snprintf(name, sizeof name, "SolarSystem, %d per planet", perPlanet);
        Report(name, rig.Time("SolarSystem"));
    }
    Populate(100);
    Report("controllers only", rig.Time("ControllersOnly"));
    Report("controllers + screens", rig.Time("ScreensOnly"));
    Report("controllers + tutorial and capsules", rig.Time("TutorialAndCapsules"));
    return 0;
}
