#include "app/GameApp.h"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <random>
#include <string>
#include <thread>

#include "app/GameAutomationHost.h"
#include "app/SdlEventBridge.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HostSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/FreeMemory.h"
#include "engine/platform/LibraryPages.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/text/FontLibrary.h"
#include "game/cheats/CheatSettings.h"
#include "engine/audio/Synth.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/content/ScreenIcons.h"
#include "game/content/SoundWarmUp.h"
#include "game/localization/InterfaceLanguage.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GameRun.h"
#include "game/scenes/RoundStats.h"
#include "app/ReplayFile.h"
#include "app/RunRecorder.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/input/InputRecording.h"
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

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {}

void GameApp::ApplyRunOptions() {
    m_runOptions = {};
    m_runOptions.autoplayFraction = m_options.autoplay;
    m_runOptions.rounds = m_options.rounds;
    m_runOptions.spread = m_options.autoplaySpread;
    m_runOptions.shop = m_options.autoplayShop;
    m_runOptions.boosts = m_options.autoplayBoosts;
    m_runOptions.galaxy = m_options.autoplayGalaxy;
    m_runOptions.linger = m_options.autoplayLinger;
    if (m_options.trueRandomSeed) m_runOptions.seed = *m_options.trueRandomSeed;
    if (m_options.hostVideoSeconds) vx::HostSettings::VideoSeconds = *m_options.hostVideoSeconds;
    vx::HostSettings::VideoFail = m_options.hostVideoFail;
    CheatSettings::Enabled = m_options.cheats;
    vx::HostSettings::ShowInterstitials = m_options.hostInterstitials;
}

GameApp::~GameApp() = default;

nlohmann::json GameApp::RecordedOptions() const {
    return {{"headless", m_options.headless},
            {"frameTime", m_options.frameTime},
            {"locale", vx::Culture::Locale()},
            {"playerLocale", !m_options.locale.empty() || EnvironmentNamesLocale()},
            {"language", m_options.language},
            {"scene", m_options.scene},
            {"hostVideoSeconds", vx::HostSettings::VideoSeconds},
            {"hostVideoFail", m_options.hostVideoFail},
            {"hostInterstitials", m_options.hostInterstitials},
            {"cheats", m_options.cheats}};
}

int GameApp::PrepareReplay() {
    std::string error;
    auto file = ReplayFile::Load(m_options.replay, &error);
    if (!file) {
        std::fprintf(stderr, "vornaxis: %s\n", error.c_str());
        return 2;
    }
    if (m_options.frameTimeGiven && !(file->frameTime && *file->frameTime == m_options.frameTime)) {
        const std::string recorded =
            file->frameTime ? "a frame time of " + nlohmann::json(*file->frameTime).dump() + " s"
                            : "the frame times of a window";
        std::fprintf(stderr,
                     "vornaxis: %s was recorded with %s; it replays only with them (drop "
                     "--frame-time)\n",
                     m_options.replay.c_str(), recorded.c_str());
        return 2;
    }
    // The player's own save is never touched: the replay plays on a copy of the recorded one.
    std::string dir = (std::filesystem::temp_directory_path() / "vornaxis-replay-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "vornaxis: cannot make a folder for the replay in %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    if (!WriteSaveRows(dir, file->save, &error)) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::fprintf(stderr, "vornaxis: %s is not a replay this game can play: %s\n",
                     m_options.replay.c_str(), error.c_str());
        return 2;
    }
    try {
        const nlohmann::json& o = file->options;
        m_options.locale = o.value("locale", std::string());
        m_options.language = o.value("language", std::string());
        m_options.scene = o.value("scene", std::string());
        m_options.hostVideoSeconds = o.value("hostVideoSeconds", vx::HostSettings::VideoSeconds);
        m_options.hostVideoFail = o.value("hostVideoFail", false);
        m_options.hostInterstitials = o.value("hostInterstitials", false);
        m_options.cheats = o.value("cheats", false);
    } catch (const nlohmann::json::exception&) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::fprintf(stderr, "vornaxis: %s is not a replay this game can play: its options are not readable\n",
                     m_options.replay.c_str());
        return 2;
    }
    m_options.headless = true;
    m_options.dataDir = dir;
    m_options.frameTime = file->frameTime.value_or(m_options.frameTime);
    m_options.trueRandomSeed = file->trueRandomSeed;
    m_options.clockStart = vx::Clock::TimePoint(std::chrono::milliseconds(file->clockStartMs));
    // What played the recorded run (its script, its autoplayer) is in its input events.
    m_options.script.clear();
    m_options.autoplay.reset();
    m_options.rounds.reset();
    m_options.seconds.reset();
    m_options.frames.reset();
    m_options.screenshot.clear();
    m_replayDir = dir;
    m_replay = std::make_unique<ReplayFile>(std::move(*file));
    vx::Log::SetConsole(false);  // the run's log is the recorded run's; the verdict is one line
    return 0;
}

int GameApp::FinishReplay(const nlohmann::json& final, long long frames) {
    std::error_code ec;
    std::filesystem::remove_all(m_replayDir, ec);
    if (frames < m_replay->frames) {
        std::fprintf(stderr, "vornaxis: the replay stopped after %lld of its %lld frames\n", frames,
                     m_replay->frames);
        return 4;
    }
    if (auto difference = FirstDifference(m_replay->final, final)) {
        std::fprintf(stderr, "vornaxis: the replay differs from the recording at %s\n",
                     difference->c_str());
        return 4;
    }
    std::printf("vornaxis: the replay matches the recording (%lld frames)\n", frames);
    return 0;
}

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
    // The cosmetic seed is chosen here even when none is given, so a recording can hold it.
    m_seed = m_options.trueRandomSeed ? *m_options.trueRandomSeed : std::random_device{}() * 0x9E3779B97F4A7C15ull ^ std::random_device{}();
    vx::TrueRandom::Seed(m_seed);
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
    } else {
        // No window, but the layout follows the shape asked for, so a headless run checks it.
        vx::Screen::Set(m_options.windowWidth, m_options.windowHeight, vx::Screen::Dpi());
    }
    b.renderer = vx::Renderer::Create(m_options.headless ? nullptr : &b.window);
    // Headless, nothing looks at particles: effects keep their timing but make none.
    vx::ParticleSystem::SetSkipParticlesWhenUndrawn(m_options.headless);
    vx::AnimationPlayer::SetSkipDecorativePoses(m_options.headless);  // nor at a figure's limbs
    vx::Rigidbody::SetSkipDecorativeTurns(m_options.headless);         // nor at tumbling parts
    // Nor hears sounds (the null device): they are made silent, at their full lengths.
    vx::Synth::SetSilent(m_options.headless);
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
    // The libraries' own start-up is over (the loader's tables, their initialisers, the GL
    // driver's and the sound device's set-up): pages only that read are let go.
    if (!m_options.headless) vx::LibraryPages::LetGoOfEvery();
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
    if (!m_options.replay.empty()) {
        if (const int code = PrepareReplay()) return code;
    }
    ApplyRunOptions();
    if (!SetUpPlatform()) return 1;
    // Synthesized and painted on threads of their own while the window opens and the scene builds.
    const std::jthread sounds(WarmUpSounds);
    const std::jthread icons([] {
        ScreenIcons::PaintAll();
        CapsuleCatalogue::PaintAll();
        vx::FontLibrary::PrepareSystemFonts();
    });
    if (m_replay && m_replay->version != vx::Application::Version())
        vx::Log::Warning("The replay was recorded by version " + m_replay->version + ".");
    if (m_replay) {
        // As the recorded run had it: the number locale followed the language unless set.
        InterfaceLanguage::SetPlayerLocale(m_replay->options.value("playerLocale", false));
        InterfaceLanguage::Apply(InterfaceLanguage::Current());
    }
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
    // A headless run that records, replays or writes statistics keeps the device clock in step
    // with its game time: the stamps it stores, and so what a later run pays for the time away,
    // do not depend on how fast this machine ran it, nor on when a recording is replayed.
    const bool clockFollowsGame = m_options.headless && (!m_options.stats.empty() ||
                                                         !m_options.record.empty() || m_replay);
    const auto clockStart = m_replay ? vx::Clock::TimePoint(std::chrono::milliseconds(m_replay->clockStartMs))
                                     : std::chrono::floor<std::chrono::milliseconds>(vx::Clock::Now());
    auto followClock = [&] {
        if (!clockFollowsGame) return;
        const std::chrono::duration<double> played(vx::Time::UnscaledTime());
        vx::Clock::SetFixed(clockStart +
                            std::chrono::duration_cast<vx::Clock::TimePoint::duration>(played));
    };
    followClock();
    RunRecorder recorder;
    if (m_replay) {
        vx::InputRecording::Replay(m_replay->events);
    } else {
        ReplayFile start;
        start.version = vx::Application::Version();
        start.options = RecordedOptions();
        start.trueRandomSeed = m_seed;
        start.clockStartMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 clockStart.time_since_epoch()).count();
        std::string error;
        if (!ReadSaveRows(vx::DataDir::Get() / "prefs.sqlite3", start.save, &error))
            vx::Log::Warning("Not recording this run: " + error);
        else {
            if (m_options.headless) start.frameTime = m_options.frameTime;
            recorder.Begin(std::move(start), m_options.headless, vx::DataDir::Get() / "replays");
        }
    }
    // A scene change frees the old scene's objects, meshes and pictures: hand the pages the
    // allocator keeps for them back to the system before the new scene's play grows again.
    const vx::Subscription trimAfterLoad(engine.Scenes().OnSceneLoaded,
                                         [](const std::string&) { vx::TidyFreeMemory(); });
    engine.Scenes().LoadSceneNow(first);

    // Headless runs step an exact frame time so they repeat; a window runs on the wall clock
    // (the swap waits for the display), clamped so a stall does not jump the game. A replay
    // steps the recorded frame times and screen sizes.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool loggedFirstFrame = false;
    long long frame = 0;
    std::size_t screen = 0;
    while (!vx::Application::QuitRequested() && !ReachedLimit() && !vx::StopSignals::Received()) {
        float dt = m_options.frameTime;
        if (m_replay) {
            if (frame >= m_replay->frames) break;
            dt = m_replay->FrameTime(frame);
            for (; screen < m_replay->screens.size() && m_replay->screens[screen].frame <= frame; ++screen) {
                const ScreenChange& c = m_replay->screens[screen];
                vx::Screen::Set(c.width, c.height, c.dpi);
            }
        } else if (!m_options.headless) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt <= 0) dt = 1.0f / 600.0f;
        }
        followClock();
        const bool gameScene = engine.Scenes().ActiveSceneName() != kFirstScene;
        {
            // The frame's preference writes are stored together when it ends.
            const vx::PrefBatch prefs;
            engine.Frame(dt);
        }
        if (gameScene && !m_options.headless && !loggedFirstFrame) {
            loggedFirstFrame = true;
            vx::Log::Info(fmt::format("First frame presented {:.0f} ms after the process started.",
                                      SecondsSinceProcessStart() * 1000.0));
        }
        recorder.AfterFrame(dt);
        ++frame;
    }
    const nlohmann::json final = vx::Snapshot::TakeGame();
    recorder.Stop();
    vx::InputRecording::StopReplay();
    if (!m_options.record.empty()) {
        std::string error;
        if (!recorder.Finish(final).Write(m_options.record, &error)) {
            std::fprintf(stderr, "vornaxis: --record: %s\n", error.c_str());
            m_exitCode = 1;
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

    if (m_replay) return FinishReplay(final, frame);
    if (m_exitCode) return m_exitCode;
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
