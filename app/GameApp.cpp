#include "app/GameApp.h"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameAutomationHost.h"
#include "app/SdlEventBridge.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HostSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/cheats/CheatSettings.h"
#include "game/localization/InterfaceLanguage.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GameRun.h"
#include "game/scenes/RoundStats.h"
#include "game/scenes/GameScenes.h"
#include "game/services/LocalSocialService.h"
#include "game/services/ScreenCapture.h"

namespace {

// Whether the environment names a locale of its own (unset, C and POSIX name none).
bool EnvironmentNamesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        const std::string value(v);
        const std::string base = value.substr(0, value.find_first_of(".@"));
        return !(base.empty() || base == "C" || base == "POSIX");
    }
    return false;
}

// Seconds since this process was started, from the kernel's record of its start (in clock ticks,
// so to a hundredth of a second): what a player waits from launch, loading included.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field;) ++i;  // field 22 is the start time
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 -
           double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

// Everything one run owns, in the order the frame loop calls it.
struct GameApp::Backends {
    vx::Engine engine;
    vx::Window window;
    SdlEventBridge events;
    std::unique_ptr<vx::ScriptRunner> script;
    vx::InputSystem input;
    vx::EventSystem ui;
    vx::PhysicsWorld physics;
    std::unique_ptr<vx::AudioSystem> audio;
    std::unique_ptr<vx::Renderer> renderer;
    std::unique_ptr<GameAutomationHost> host;
};

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {
    m_runOptions.autoplayFraction = m_options.autoplay;
    m_runOptions.rounds = m_options.rounds;
    m_runOptions.spread = m_options.autoplaySpread;
    m_runOptions.shop = m_options.autoplayShop;
    m_runOptions.boosts = m_options.autoplayBoosts;
    m_runOptions.galaxy = m_options.autoplayGalaxy;
    if (m_options.trueRandomSeed) m_runOptions.seed = *m_options.trueRandomSeed;
    if (m_options.hostVideoSeconds) vx::HostSettings::VideoSeconds = *m_options.hostVideoSeconds;
    vx::HostSettings::VideoFail = m_options.hostVideoFail;
    CheatSettings::Enabled = m_options.cheats;
    vx::HostSettings::ShowInterstitials = m_options.hostInterstitials;
}
GameApp::~GameApp() = default;

bool GameApp::SetUpPlatform() {
    // First: the store dates what it moves aside by this clock.
    if (m_options.clockStart) vx::Clock::StartAt(*m_options.clockStart);
    if (!m_options.dataDir.empty()) vx::DataDir::Set(m_options.dataDir);
    std::string error;
    if (!vx::DataDir::Ensure(&error)) {
        std::fprintf(stderr, "vornaxis: %s\n", error.c_str());
        return false;
    }
    vx::Log::OpenFile(vx::DataDir::Get() / "vornaxis.log");

    auto opened = vx::PrefStore::OpenFile(vx::DataDir::Get() / "prefs.sqlite3");
    if (opened.lockedByOther) {
        // Playing on without the save would lose the progress made; stopping loses nothing.
        std::fprintf(stderr,
                     "vornaxis: another Vornaxis is already running with the data dir %s; close it "
                     "first, or start this one with --data-dir DIR\n",
                     vx::DataDir::Get().c_str());
        return false;
    }
    vx::SetPrefs(std::move(opened.store));
    // The achievements and leaderboards share the save file, in a table of their own.
    LocalSocialService::Open(vx::DataDir::Get() / "prefs.sqlite3");

    vx::Culture::SetLocale(m_options.locale.empty() ? vx::Culture::LocaleFromEnvironment()
                                                    : m_options.locale);
    InterfaceLanguage::SetPlayerLocale(!m_options.locale.empty() || EnvironmentNamesLocale());
    if (auto chosen = InterfaceLanguage::Parse(m_options.language))
        InterfaceLanguage::Choose(*chosen);
    else
        InterfaceLanguage::Apply(InterfaceLanguage::Stored());
    if (m_options.trueRandomSeed)
        vx::TrueRandom::Seed(*m_options.trueRandomSeed);
    else
        vx::TrueRandom::SeedFromClock();
    return true;
}

bool GameApp::SetUpBackends() {
    Backends& b = *m_backends;
    if (!m_options.headless) {
        std::string error;
        if (!b.window.Open(m_options.windowWidth, m_options.windowHeight, &error)) {
            std::fprintf(stderr, "vornaxis: cannot open a window: %s (try --headless)\n", error.c_str());
            return false;
        }
        vx::Log::Info("Graphics: " + b.window.GLDescription());
        b.engine.AddSubsystem(&b.window);
        b.engine.AddSubsystem(&b.events);
    }
    b.renderer = vx::Renderer::Create(m_options.headless ? nullptr : &b.window);
    // Headless, nothing looks at particles: effects keep their timing but make none.
    vx::ParticleSystem::SetSkipParticlesWhenUndrawn(m_options.headless);
    b.host = std::make_unique<GameAutomationHost>(b.renderer.get());
    if (!b.renderer->DrawsNothing())
        ScreenCapture::SetSource([r = b.renderer.get()](ScreenCapture::Callback cb, std::string* error) {
            return r->RequestCapture(std::move(cb), error);
        });
    if (!m_options.script.empty()) {
        b.script = std::make_unique<vx::ScriptRunner>(*b.host);
        std::string error;
        if (!b.script->LoadFile(m_options.script, &error)) {
            std::fprintf(stderr, "vornaxis: %s\n", error.c_str());
            m_exitCode = 2;
            return false;
        }
        b.engine.AddSubsystem(b.script.get());  // its injections are read this same frame
    }
    b.engine.AddSubsystem(&b.input);
    b.engine.AddSubsystem(&b.ui);
    b.engine.AddSubsystem(&b.physics);
    b.audio = vx::AudioSystem::Create(m_options.headless);
    b.engine.AddSubsystem(b.audio.get());
    vx::UiRenderer::Install();  // drawn only by a renderer that draws
    b.engine.AddSubsystem(b.renderer.get());
    return true;
}

bool GameApp::ReachedLimit() const {
    if (m_options.frames && vx::Time::FrameCount() >= *m_options.frames) return true;
    if (m_options.seconds && vx::Time::UnscaledTime() + 1e-9 >= *m_options.seconds) return true;
    if (m_backends->script && m_backends->script->Finished()) return true;
    return GameRun::Finished();
}

int GameApp::Run() {
    vx::StopSignals::Install();
    if (!SetUpPlatform()) return 1;
    m_backends = std::make_unique<Backends>();
    if (!SetUpBackends()) return m_exitCode ? m_exitCode : 1;
    vx::Engine& engine = m_backends->engine;

    if (!m_options.stats.empty()) {
        std::string error;
        if (!RoundStats::Open(m_options.stats, &error)) {
            std::fprintf(stderr, "vornaxis: --stats: %s\n", error.c_str());
            return 2;
        }
    }
    RegisterGameScenes();
    RegisterGameSnapshot();
    RegisterDemoScene();
    GameRun::Configure(m_runOptions);
    const std::string first = m_options.scene.empty() ? kFirstScene : m_options.scene;
    if (!engine.Scenes().Has(first)) {
        std::fprintf(stderr, "vornaxis: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }
    vx::Log::Info("Vornaxis " + vx::Application::Version() + " started" +
                  (m_options.headless ? " headless." : "."));
    // A headless run that writes statistics keeps the device clock in step with its game time:
    // the stamps it stores, and so what a later run pays for the time away, do not depend on how
    // fast this machine ran it.
    const bool clockFollowsGame = m_options.headless && !m_options.stats.empty();
    const auto clockStart = vx::Clock::Now();
    auto followClock = [&] {
        if (!clockFollowsGame) return;
        const std::chrono::duration<double> played(vx::Time::UnscaledTime());
        vx::Clock::SetFixed(clockStart +
                            std::chrono::duration_cast<vx::Clock::TimePoint::duration>(played));
    };
    followClock();
    engine.Scenes().LoadSceneNow(first);

    // Headless runs step an exact frame time so they repeat; a window runs on the wall clock
    // (the swap waits for the display), clamped so a stall does not jump the game.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool loggedFirstFrame = false;
    while (!vx::Application::QuitRequested() && !ReachedLimit() && !vx::StopSignals::Received()) {
        float dt = m_options.frameTime;
        if (!m_options.headless) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt <= 0) dt = 1.0f / 600.0f;
        }
        followClock();
        const bool gameScene = engine.Scenes().ActiveSceneName() != kFirstScene;
        engine.Frame(dt);
        if (gameScene && !m_options.headless && !loggedFirstFrame) {
            loggedFirstFrame = true;
            vx::Log::Info(fmt::format("First frame presented {:.0f} ms after the process started.",
                                      SecondsSinceProcessStart() * 1000.0));
        }
    }
    if (const int signal = vx::StopSignals::Received())
        vx::Log::Info(std::string("Quitting on ") + vx::StopSignals::Name(signal) + ".");
    if (!m_options.screenshot.empty()) TakeFinalScreenshot();
    vx::Application::OnQuitting();
    if (!vx::Prefs().FlushPending()) {
        const bool full = vx::Prefs().Problem() == vx::PrefStore::WriteProblem::NoSpace;
        vx::Log::Error(std::to_string(vx::Prefs().PendingCount()) +
                       " changes of this session could not be saved: " +
                       (full ? "the disk is full." : "the save cannot be written."));
    }
    ScreenCapture::SetSource({});  // the renderer goes with this run
    RoundStats::Close();
    vx::Log::Info("Vornaxis stopped.");
    if (vx::StopSignals::Received()) return vx::StopSignals::ExitCode();

    if (m_backends->script && m_backends->script->Failed()) {
        std::fprintf(stderr, "vornaxis: %s\n", m_backends->script->Error().c_str());
        return m_backends->script->ExitCode();
    }
    return 0;
}

void GameApp::TakeFinalScreenshot() {
    std::string error;
    if (!m_backends->renderer->RequestScreenshot(m_options.screenshot, &error)) {
        std::fprintf(stderr, "vornaxis: no screenshot: %s\n", error.c_str());
        return;
    }
    m_backends->engine.Frame(0);  // draws the frame the screenshot waits for
}
