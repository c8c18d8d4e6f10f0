// The game's costs: the solar-system scene's build time, an autoplayed round headless (wall time
// per simulated second), and, offscreen at 540×960, the frame time (mean and worst) on the pad,
// in flight and around the landing beside a bare clear+present. Prints one "name value" line per
// figure, with its goal. `bench_game --two-cores` runs it on two CPUs (like taskset -c 0,1); the
// figures measured on the whole game binary (start-up, peak memory, headless speed) are
// bench_play's. `--screenshots PREFIX` writes PNGs of fixed frames to compare the look of a change;
// `--spikes N` lists the N slowest windowed frames with what each drew; `--windowed-only` skips
// the headless figures. `--held` draws the screenshot moments of the pad, the flight and the
// landing again and again with the game held still: their drawing cost alone, steadier than the
// played frames, with how much of it the main thread spends itself (under callgrind, each
// moment's instructions are dumped on their own and the frames in between are not drawn, so a run
// takes a minute or two).

#include <sys/resource.h>
#include <unistd.h>

#include <dirent.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/flight/OperateManager.h"
#include "game/scenes/GameRun.h"
#include "game/scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// The calling thread's own CPU time, in ms.
double ThreadCpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double MaxRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Rig {
    explicit Rig(bool window) {
        if (window && this->window.Open(540, 960)) engine.AddSubsystem(&this->window);
        renderer = vx::Renderer::Create(window && this->window.IsOpen() ? &this->window : nullptr);
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&ui);
        engine.AddSubsystem(&physics);
        audio = vx::AudioSystem::Create(true);
        engine.AddSubsystem(audio.get());
        vx::UiRenderer::Install();
        engine.AddSubsystem(renderer.get());
        RegisterGameScenes();
    }
    vx::Engine engine;
    vx::Window window;
    vx::InputSystem input;
    vx::EventSystem ui;
    vx::PhysicsWorld physics;
    std::unique_ptr<vx::AudioSystem> audio;
    std::unique_ptr<vx::Renderer> renderer;
};

void Headless() {
    Rig rig(false);
    rig.engine.Scenes().LoadSceneNow("Init");
    rig.engine.RunFrames(2);  // "Init" hands over to the solar system; content is cached now
    const int builds = 10;
    auto t0 = Clock::now();
    for (int i = 0; i < builds; ++i) rig.engine.Scenes().LoadSceneNow("SolarSystem");
    std::printf("scene_build_ms %.2f\n", Ms(Clock::now() - t0) / builds);
    // Most of the scene dresses itself on its first frame (planets, rocket, astronauts).
    t0 = Clock::now();
    for (int i = 0; i < builds; ++i) {
        rig.engine.Scenes().LoadSceneNow("SolarSystem");
        rig.engine.Frame(1 / 60.f);
    }
    std::printf("scene_build_and_first_frame_ms %.2f\n", Ms(Clock::now() - t0) / builds);

    // The galaxy map: 50 stars with their models and labels, the ship, the screens.
    vx::Prefs().SetInt("HasVisitedGalaxy", 1);
    rig.engine.Scenes().LoadSceneNow("Galaxy");
    rig.engine.Frame(1 / 60.f);
    t0 = Clock::now();
    for (int i = 0; i < builds; ++i) rig.engine.Scenes().LoadSceneNow("Galaxy");
    std::printf("galaxy_scene_build_ms %.2f  (goal <= 10)\n", Ms(Clock::now() - t0) / builds);
    t0 = Clock::now();
    for (int i = 0; i < builds; ++i) {
        rig.engine.Scenes().LoadSceneNow("Galaxy");
        rig.engine.Frame(1 / 60.f);
    }
    std::printf("galaxy_scene_build_and_first_frame_ms %.2f\n", Ms(Clock::now() - t0) / builds);

    GameRun::Configure({0.95f, 3});
    rig.engine.Scenes().LoadSceneNow("SolarSystem");
    const double simStart = vx::Time::UnscaledTime();
    t0 = Clock::now();
    while (!GameRun::Finished() && vx::Time::UnscaledTime() - simStart < 600) rig.engine.Frame(1 / 60.f);
    const double simulated = vx::Time::UnscaledTime() - simStart;
    std::printf("round_rounds %d\n", GameRun::RoundsPlayed());
    std::printf("round_ms_per_simulated_second %.3f\n", Ms(Clock::now() - t0) / simulated);
    std::printf("headless_max_rss_mb %.1f\n", MaxRssMb());
}

double ClearPresentMs(vx::Engine& engine);

// With --screenshots PREFIX: PNGs of fixed frames (the pad, three moments of the flight, the
// landing), the same frames on every run, to compare the look before and after a change.
std::string g_screenshots;
// With --spikes N: the N slowest frames of the windowed run, each with what the frame drew.
int g_spikes = 0;

// With --held: the drawing cost of one moment, the game held still.
bool g_held = false;

// Under callgrind with --held: how many played frames before each held moment are counted.
constexpr int kPlayedCounted = 4;
bool g_counting = false;

// Whether the frame about to be played is one of the last kPlayedCounted before a held moment
// (the moments' frame numbers are the ones Windowed() holds).
bool PlayedBeforeMoment(const std::vector<double>& pad, const std::vector<double>& flight,
                        const std::vector<double>& landing) {
    auto before = [](const std::vector<double>& frames, int at) {
        return int(frames.size()) >= at - kPlayedCounted && int(frames.size()) < at;
    };
    return before(pad, 60) || before(pad, 420) || before(flight, 10) || before(flight, 120) ||
           before(flight, 480) || before(landing, 30);
}

// CPU time of each thread of this process so far, in ms, by thread id (the kernel's schedstat).
std::map<int, double> ThreadCpuMs() {
    std::map<int, double> out;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return out;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream stat(std::string("/proc/self/task/") + e->d_name + "/schedstat");
        double ns = 0;
        if (stat >> ns) out[std::atoi(e->d_name)] = ns / 1e6;
    }
    closedir(dir);
    return out;
}

// Draws the frame as it stands again and again (median of 5 runs of 20), or under callgrind
// 4 times between a zeroing and a dump named after the moment.
void DrawHeld(vx::Renderer& renderer, const char* name) {
    if (RUNNING_ON_VALGRIND) {
        // A few frames first: slowed down this much, the scene's warm-up (a few milliseconds of
        // shader builds a frame) is still running, and a build counted here would swamp it.
        for (int k = 0; k < 12; ++k) {
            renderer.Render();
            renderer.EndFrame();  // an offscreen present finishes the frame
        }
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        for (int k = 0; k < 4; ++k) {
            renderer.Render();
            renderer.EndFrame();
        }
        CALLGRIND_DUMP_STATS_AT(name);
        CALLGRIND_STOP_INSTRUMENTATION;
        std::printf("held_frame_%s draws %d (instructions: callgrind dump \"%s\", 4 frames)\n",
                    name, renderer.Stats().drawCalls, name);
        return;
    }
    // Beside the frame: the main thread's time submitting it and in the present, and the CPU
    // time per frame of the main thread and of the others (the GL driver's): a frame far longer
    // than the main thread's CPU time is one where it waits for the driver's threads.
    const std::map<int, double> cpuBefore = ThreadCpuMs();
    std::vector<double> runs;
    Clock::duration render{}, present{};
    for (int r = 0; r < 5; ++r) {
        const auto t0 = Clock::now();
        for (int k = 0; k < 20; ++k) {
            const auto a = Clock::now();
            renderer.Render();
            const auto b = Clock::now();
            renderer.EndFrame();
            render += b - a;
            present += Clock::now() - b;
        }
        runs.push_back(Ms(Clock::now() - t0) / 20);
    }
    const double frames = 100;
    double mainCpu = 0, othersCpu = 0, busiest = 0;
    for (const auto& [tid, ms] : ThreadCpuMs()) {
        const auto before = cpuBefore.find(tid);
        const double used = (ms - (before == cpuBefore.end() ? 0.0 : before->second)) / frames;
        if (tid == int(getpid())) {
            mainCpu = used;
        } else {
            othersCpu += used;
            busiest = std::max(busiest, used);
        }
    }
    std::sort(runs.begin(), runs.end());
    std::printf("held_frame_ms_%s %.2f  draws %d  (submitting %.2f + present %.2f ms; CPU per frame: "
                "main thread %.2f, other threads %.2f, the busiest %.2f)\n",
                name, runs[2], renderer.Stats().drawCalls, Ms(render) / frames,
                Ms(present) / frames, mainCpu, othersCpu, busiest);
}

struct FrameRecord {
    const char* phase = "";
    int frame = 0;       // index within its phase
    double ms = 0;
    vx::RenderStats stats;
    long long structureChanges = 0;  // objects and components made, moved or destroyed
    long pageFaults = 0;             // minor faults of the whole process (pages mapped again)
};

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void PrintSpikes(std::vector<FrameRecord> frames) {
    const std::size_t n = std::min(frames.size(), std::size_t(g_spikes));
    std::partial_sort(frames.begin(), frames.begin() + long(n), frames.end(),
                      [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < n; ++i) {
        const FrameRecord& f = frames[i];
        std::printf("spike %s #%d %.2f ms: draws %d visible %d particles %d textures %d (%lld kpx) "
                    "structure %lld faults %ld\n",
                    f.phase, f.frame, f.ms, f.stats.drawCalls, f.stats.visibleRenderers,
                    f.stats.particles, f.stats.textureUploads, f.stats.texturePixelsUploaded / 1000,
                    f.structureChanges, f.pageFaults);
    }
}

void Windowed() {
    Rig rig(true);
    if (rig.renderer->DrawsNothing()) {
        std::printf("window unavailable\n");
        return;
    }
    const double clearPresent = ClearPresentMs(rig.engine);
    GameRun::Configure({0.95f, 1});
    vx::TrueRandom::Seed(7);  // the same round on every run, so screenshots compare
    rig.engine.Scenes().LoadSceneNow("Init");
    rig.engine.RunFrames(3);
    using State = OperateManager::State;
    std::vector<double> pad, flight, landing;
    std::map<std::string, double> mainCpu;  // the main thread's CPU over each phase's frames
    std::vector<FrameRecord> records;
    auto shoot = [&](const std::vector<double>& frames, int at, const char* name) {
        if (!g_screenshots.empty() && int(frames.size()) == at)
            rig.renderer->RequestScreenshot(g_screenshots + "_" + name + ".png");
    };
    for (int i = 0; i < 6000 && !GameRun::Finished(); ++i) {
        const State s = OperateManager::_State;
        shoot(pad, 60, "pad");
        shoot(pad, 420, "pad2");
        shoot(flight, 2, "launch0");   // the ignition's flash
        shoot(flight, 10, "launch1");  // the launch dust at its thickest, then thinning
        shoot(flight, 40, "launch2");
        shoot(flight, 120, "flight1");
        shoot(flight, 480, "flight2");
        shoot(flight, 900, "flight3");
        shoot(landing, 30, "landing");
        if (g_held) {
            auto near = [](const std::vector<double>& frames, int at) {
                return int(frames.size()) >= at - 10 && int(frames.size()) <= at;
            };
            static std::vector<std::string> held;
            auto hold = [&](const std::vector<double>& frames, int at, const char* name) {
                if (int(frames.size()) != at || std::count(held.begin(), held.end(), name)) return;
                held.push_back(name);
                if (RUNNING_ON_VALGRIND) {
                    CALLGRIND_DUMP_STATS_AT((std::string("played_") + name).c_str());
                    std::printf("played_frame_%s (instructions: callgrind dump \"played_%s\", "
                                "%d frames)\n", name, name, kPlayedCounted);
                }
                DrawHeld(*rig.renderer, name);
            };
            hold(pad, 60, "pad");
            hold(pad, 420, "pad2");        // the whole pad under the tutorial's panels
            hold(flight, 10, "launch1");   // the launch dust at its thickest
            hold(flight, 120, "flight1");  // the launch dust over the home planet
            hold(flight, 480, "flight2");
            hold(landing, 30, "landing");
            // Under callgrind only the frames leading to the moments are drawn.
            static bool drawing = true;
            const bool draw = !RUNNING_ON_VALGRIND || near(pad, 60) || near(pad, 420) ||
                              near(flight, 10) || near(flight, 120) || near(flight, 480) ||
                              near(landing, 30);
            if (draw != drawing) {
                if (draw) rig.engine.AddSubsystem(rig.renderer.get());
                else rig.engine.RemoveSubsystem(rig.renderer.get());
                drawing = draw;
            }
        }
        // Under callgrind, the last played frames before each held moment are counted too: the
        // whole frame as played (the game's steps as well as the drawing), dumped at the moment.
        const bool counted =
            g_held && RUNNING_ON_VALGRIND && PlayedBeforeMoment(pad, flight, landing);
        if (counted) {
            if (!g_counting) CALLGRIND_ZERO_STATS;
            g_counting = true;
            CALLGRIND_START_INSTRUMENTATION;
        } else {
            g_counting = false;
        }
        const auto structure = vx::GameObject::StructureCount();
        auto t0 = Clock::now();
        const double cpu0 = ThreadCpuNowMs();
        const long faults = MinorFaults();
        rig.engine.Frame(1 / 60.f);
        if (counted) CALLGRIND_STOP_INSTRUMENTATION;
        const double ms = Ms(Clock::now() - t0), cpu = ThreadCpuNowMs() - cpu0;
        FrameRecord r{"", 0, ms, rig.renderer->Stats(),
                      (long long)(vx::GameObject::StructureCount() - structure),
                      MinorFaults() - faults};
        if (s == State::WaitingForIgnition) {
            r.phase = "pad", r.frame = int(pad.size());
            pad.push_back(ms);
        } else if (s == State::Landing || s == State::Landed) {
            r.phase = "landing", r.frame = int(landing.size());
            landing.push_back(ms);
        } else if (OperateManager::FlightOnGoing()) {
            r.phase = "flight", r.frame = int(flight.size());
            flight.push_back(ms);
        } else {
            continue;
        }
        mainCpu[r.phase] += cpu;
        records.push_back(r);
    }
    PrintSpikes(records);
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    auto worst = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    // Beside each mean, the main thread's own CPU per frame (the game, and the driver's vertex
    // work inside the draw calls): the rest of the frame it waited for the driver's threads.
    auto cpuPerFrame = [&](const char* phase, const std::vector<double>& v) {
        return v.empty() ? 0.0 : mainCpu[phase] / double(v.size());
    };
    std::printf("frame_ms_pad %.2f worst %.2f  main thread CPU %.2f  (goal <= 3 on many cores)\n",
                mean(pad), worst(pad), cpuPerFrame("pad", pad));
    std::printf("frame_ms_flight %.2f worst %.2f  main thread CPU %.2f  (goal <= 3 on many cores; "
                "on two: mean <= 10x clear+present, worst <= 16.7)\n",
                mean(flight), worst(flight), cpuPerFrame("flight", flight));
    std::printf("frame_ms_landing %.2f worst %.2f  main thread CPU %.2f  (goal <= 3 on many "
                "cores)\n",
                mean(landing), worst(landing), cpuPerFrame("landing", landing));
    std::printf("clear_present_ms %.2f  flight/clear_present %.1fx  (goal <= 10x)\n", clearPresent,
                clearPresent > 0 ? mean(flight) / clearPresent : 0.0);

    // The galaxy map at rest (labels over the discovered stars) after its fade-in.
    vx::Prefs().SetInt("HasVisitedGalaxy", 1);
    rig.engine.Scenes().LoadSceneNow("Galaxy");
    rig.engine.RunFrames(60);
    std::vector<double> galaxy;
    for (int i = 0; i < 300; ++i) {
        auto t0 = Clock::now();
        rig.engine.Frame(1 / 60.f);
        galaxy.push_back(Ms(Clock::now() - t0));
    }
    std::printf("frame_ms_galaxy %.2f worst %.2f  (goal <= frame_ms_flight %.2f)\n", mean(galaxy),
                worst(galaxy), mean(flight));
    std::printf("windowed_max_rss_mb %.1f\n", MaxRssMb());
}

// A bare frame for scale: a camera that clears, then the present; nothing else is drawn.
double ClearPresentMs(vx::Engine& engine) {
    vx::GameObject* go = vx::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<vx::Camera>();
    engine.RunFrames(10);  // warm-up
    std::vector<double> ms;
    for (int i = 0; i < 120; ++i) {
        const auto t0 = Clock::now();
        engine.Frame(1 / 60.f);
        ms.push_back(Ms(Clock::now() - t0));
    }
    vx::GameObject::Destroy(go);
    engine.Frame(1 / 60.f);
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

// --two-cores pins the whole run (and the software GL's worker threads, which inherit it) to
// CPUs 0 and 1, as `taskset -c 0,1` would: a phone-class budget on a large machine.
int main(int argc, char** argv) {
    bool skipHeadless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed-only") == 0) skipHeadless = true;
        if (std::strcmp(argv[i], "--held") == 0) g_held = true;
        if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) g_screenshots = argv[++i];
        if (std::strcmp(argv[i], "--spikes") == 0 && i + 1 < argc) g_spikes = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--two-cores") != 0) continue;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(0, &set);
        CPU_SET(1, &set);
        if (sched_setaffinity(0, sizeof(set), &set) != 0) std::perror("sched_setaffinity");
        std::printf("pinned to CPUs 0,1\n");
    }
    vx::Log::SetConsole(false);
    vx::SetPrefs(vx::PrefStore::InMemory());
    if (!skipHeadless) Headless();
    vx::SetPrefs(vx::PrefStore::InMemory());
    Windowed();
    return 0;
}
