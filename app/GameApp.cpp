#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/TrueRandom.h"

struct GameApp::Backends {
    vx::Engine engine;
};

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::SetUpPlatform() {
    if (!m_options.dataDir.empty()) vx::DataDir::Set(m_options.dataDir);
    std::string error;
    if (!vx::DataDir::Ensure(&error)) {
        std::fprintf(stderr, "vornaxis: %s\n", error.c_str());
        return false;
    }
    vx::Log::OpenFile(vx::DataDir::Get() / "vornaxis.log");

    auto opened = vx::PrefStore::OpenFile(vx::DataDir::Get() / "prefs.sqlite3");
    if (opened.lockedByOther) {
        std::fprintf(stderr, "vornaxis: %s\n", opened.error.c_str());
        return false;
    }
    vx::SetPrefs(std::move(opened.store));

    vx::Culture::SetLocale(m_options.locale.empty() ? vx::Culture::LocaleFromEnvironment()
                                                    : m_options.locale);
    if (m_options.trueRandomSeed)
        vx::TrueRandom::Seed(*m_options.trueRandomSeed);
    else
        vx::TrueRandom::SeedFromClock();
    return true;
}

bool GameApp::ReachedLimit() const {
    if (m_options.frames && vx::Time::FrameCount() >= *m_options.frames) return true;
    if (m_options.seconds && vx::Time::UnscaledTime() + 1e-9 >= *m_options.seconds) return true;
    return false;
}

int GameApp::Run() {
    if (!SetUpPlatform()) return 1;
    m_backends = std::make_unique<Backends>();
    vx::Engine& engine = m_backends->engine;

    engine.Scenes().Register("Empty", [] {});
    const std::string first = m_options.scene.empty() ? "Empty" : m_options.scene;
    if (!engine.Scenes().LoadSceneNow(first)) {
        std::fprintf(stderr, "vornaxis: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }

    vx::Log::Info("Vornaxis " + vx::Application::Version() + " started" +
                  (m_options.headless ? " headless." : "."));
    while (!vx::Application::QuitRequested() && !ReachedLimit()) {
        engine.Frame(m_options.frameTime);
    }
    vx::Application::OnQuitting();
    vx::Log::Info("Vornaxis stopped.");
    return 0;
}
