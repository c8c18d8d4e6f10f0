// The game binary as a player or a test run starts it, measured from outside:
//   headless   600 s of seeded autoplay (--headless): simulated seconds per wall second;
//   startup    process start to the first presented frame of the game scene, windowed offscreen;
//   rss        peak resident memory over a 60 s windowed autoplay.
// Each figure is printed beside its goal. Usage: bench_play [headless|startup|rss]... [--runs N]
// (all three by default); the game binary is found next to this one (../app/vornaxis).
// The machine may be shared: repeat runs and read the best and the median, not one number.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunResult {
    double wallSeconds = 0;
    double maxRssMb = 0;
    int exitCode = -1;
    fs::path dataDir;
};

fs::path GameBinary() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "vornaxis";
}

// Runs the game with these arguments and a fresh data dir; output goes to the data dir's log.
RunResult Run(std::vector<std::string> args) {
    RunResult r;
    char dirTemplate[] = "/tmp/vx-bench-XXXXXX";
    r.dataDir = mkdtemp(dirTemplate);
    args.insert(args.begin(), GameBinary().string());
    args.push_back("--data-dir");
    args.push_back(r.dataDir.string());
    std::fflush(stdout);  // or the child's redirection would print it again
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.maxRssMb = double(usage.ru_maxrss) / 1024.0;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double Best(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

void Headless(int runs) {
    constexpr double kSeconds = 600;
    std::vector<double> walls;
    for (int i = 0; i < runs; ++i) {
        RunResult r = Run({"--headless", "--autoplay", "0.95", "--seconds", "600",
                           "--true-random-seed", "7"});
        if (r.exitCode != 0) std::printf("headless run failed (exit %d)\n", r.exitCode);
        walls.push_back(r.wallSeconds);
        fs::remove_all(r.dataDir);
    }
    std::printf("headless_600s_wall_s best %.3f median %.3f  (goal <= 0.30)\n", Best(walls),
                Median(walls));
    std::printf("headless_speed_x best %.0f median %.0f  (goal >= 2000)\n", kSeconds / Best(walls),
                kSeconds / Median(walls));
}

// The game logs the moment its first game-scene frame is presented, counted from the start of
// its process; the exec and loading before that are counted here as the rest of the wall time
// of a run that stops right after that frame.
void Startup(int runs) {
    std::vector<double> firstFrame;
    const std::regex line(R"(First frame presented ([0-9.]+) ms after the process started)");
    for (int i = 0; i < runs; ++i) {
        RunResult r = Run({"--window", "540x960", "--frames", "3"});
        std::ifstream log(r.dataDir / "vornaxis.log");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        std::smatch m;
        if (std::regex_search(text, m, line)) firstFrame.push_back(std::stod(m[1]) / 1000.0);
        else std::printf("startup run %d: no first-frame line (exit %d)\n", i, r.exitCode);
        fs::remove_all(r.dataDir);
    }
    std::printf("start_to_first_frame_s best %.3f median %.3f  (goal <= 0.30)\n", Best(firstFrame),
                Median(firstFrame));
}

void PeakRss(int runs) {
    std::vector<double> rss;
    for (int i = 0; i < runs; ++i) {
        RunResult r = Run({"--window", "540x960", "--autoplay", "0.95", "--seconds", "60"});
        rss.push_back(r.maxRssMb);
        fs::remove_all(r.dataDir);
    }
    std::printf("peak_rss_60s_windowed_mb best %.1f median %.1f  (goal <= 140)\n", Best(rss),
                Median(rss));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> what;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else what.push_back(a);
    }
    if (what.empty()) what = {"headless", "startup", "rss"};
    if (!fs::exists(GameBinary())) {
        std::fprintf(stderr, "bench_play: no game binary at %s\n", GameBinary().c_str());
        return 1;
    }
    for (const std::string& w : what) {
        if (w == "headless") Headless(runs);
        else if (w == "startup") Startup(runs);
        else if (w == "rss") PeakRss(runs);
        else std::fprintf(stderr, "bench_play: unknown figure %s\n", w.c_str());
    }
    return 0;
}
