// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <utility>
#include <regex>

#include "app/AppOptions.h"
#include "engine/core/Application.h"
#include "engine/platform/Culture.h"

// Options take one of two ways into out. Those with a plain default are bound to their field and
// written during the parse; those whose absence matters go through locals and are copied at the
// end only if given. On exit code 2, out may already be partly filled, so the caller has to stop
// and not use it.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Vornaxis 2 — launch rockets, found colonies, discover solar systems.", "vornaxis"};
    app.set_version_flag("--version", "vornaxis " + vx::Application::Version());

    // Locals, because the option fields would otherwise lose the difference between absent and
    // zero. With --frames 0 the run stops before its first frame, since FrameCount() >= 0 already
    // holds in GameApp::ReachedLimit; without the option there is no frame limit.
    std::string window;
    double seconds = 0;
    long long frames = 0;
    std::uint64_t seed = 0;

    app.add_flag("--headless", out.headless, "Run with no window, no GL and no sound device");
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of game time")
                           ->check(CLI::NonNegativeNumber);
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* frameTimeOpt = app.add_option("--frame-time", out.frameTime, "Exact frame time of headless runs, in seconds")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--data-dir", out.dataDir, "Folder of the save and the log");
    auto* seedOpt = app.add_option("--true-random-seed", seed, "Seed of the cosmetic random generator");
    // A check returns an empty string to accept the value, or the text of the error. The pattern
    // takes two or three letters and then any number of parts joined by - or _, so zh-CN and de_DE
    // pass, while de_DE.UTF-8 is refused for its dot.
    app.add_option("--locale", out.locale, "Locale of number and date texts, e.g. zh-CN or de-DE")
        ->check([](const std::string& s) {
            static const std::regex tag("^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*$");
            return std::regex_match(s, tag) ? std::string() : "not a locale tag: " + s;
        });
    app.add_option("--language", out.language, "Interface language, zh or en (kept in the save)")
        ->check(CLI::IsMember({"zh", "en"}));
    // Only the shape is checked here. At most five digits a side keeps std::stoi below from
    // overflowing, and the x is certain to be there when the text is split. The size limits come
    // after the parse.
    app.add_option("--window", window, "Window size in pixels, WxH (default 540x960; headless: the screen laid out for)")
        ->check([](const std::string& s) {
            static const std::regex size("^[0-9]{2,5}x[0-9]{2,5}$");
            return std::regex_match(s, size) ? std::string() : "expected WxH, e.g. 540x960";
        });
    // This makes sure only that the file exists. Its steps are read later, in
    // GameApp::SetUpBackends, which also ends with code 2 if they do not load.
    app.add_option("--script", out.script, "Play a JSON list of automation steps")->check(CLI::ExistingFile);
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE");
    app.add_option("--scene", out.scene, "Start in this scene instead of the first one");
    float autoplay = 0, hostVideoSeconds = 0;
    int rounds = 0;
    auto* autoplayOpt =
        app.add_option("--autoplay", autoplay,
                       "Tap each boost window when its used fraction reaches F (0 < F <= 1.012), "
                       "and restart after each game over")
            ->check(CLI::Range(0.0001f, 1.012f));
    auto* roundsOpt = app.add_option("--rounds", rounds, "End the run after N game overs")
                          ->check(CLI::PositiveNumber);
    app.add_option("--autoplay-spread", out.autoplaySpread,
                   "Autoplay aims each tap at a fraction drawn around F with this deviation")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_flag("--autoplay-shop", out.autoplayShop, "Autoplay buys astronauts and pods");
    app.add_flag("--autoplay-boosts", out.autoplayBoosts, "Autoplay watches the videos offered");
    app.add_flag("--autoplay-galaxy", out.autoplayGalaxy, "Autoplay visits the galaxy every 5 rounds");
    app.add_option("--autoplay-linger", out.autoplayLinger,
                   "Autoplay stays this many seconds on each game-over screen before the restart")
        ->check(CLI::Range(0.0f, 600.0f));
    app.add_option("--stats", out.stats, "Write one CSV row per round to FILE");
    auto* videoOpt = app.add_option("--host-video-seconds", hostVideoSeconds,
                                    "Length of the desktop host's stand-in video")
                         ->check(CLI::Range(0.0f, 120.0f));
    app.add_flag("--host-video-fail", out.hostVideoFail, "Every video the host shows fails");
    // No variable is bound to this option: the check itself stores the parsed time in
    // out.clockStart as it validates, so removing the check would lose the value as well.
    app.add_option("--clock", "The clock at start, moving on from there (ISO 8601, e.g. "
                              "2026-12-25T02:21:04Z)")
        ->check([&out](const std::string& s) {
            out.clockStart = vx::Culture::ParseIso(s);
            return out.clockStart ? std::string() : "not an ISO 8601 time such as 2026-12-25T02:21:04Z: " + s;
        });
    app.add_flag("--cheats", out.cheats,
                 "Developer cheats: keys (T fast time, R restart, D wipe the save, C boost switch, "
                 "arrows seeds, keypad coins, G galaxy ship, P capsules) and the cheat panel");
    app.add_flag("--host-interstitials", out.hostInterstitials,
                 "The host shows its stand-in interstitial card when the game asks for one");

    // Declared before --replay, whose excludes() needs this pointer. The two cannot be given
    // together, in either order.
    auto* recordOpt = app.add_option("--record", out.record, "Write a recording of this run to FILE");
    app.add_option("--replay", out.replay,
                   "Play the recording FILE headless on a copy of its save and check that it ends "
                   "the same (exit 4 if not)")
        ->check(CLI::ExistingFile)
        ->excludes(recordOpt);

    // Help and version requests are also ParseErrors, so their handlers must come first, or --help
    // would end as a bad command line. For them app.exit prints the text and returns 0; real
    // errors skip it, because CLI11 has exit codes of its own and the promise here is 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vornaxis: %s (see --help)\n", e.what());
        return 2;
    }
    // Range checks let "nan" through (every comparison with it is false): refuse it here.
    const std::pair<const char*, double> numbers[] = {{"--seconds", seconds},
                                                      {"--frame-time", out.frameTime},
                                                      {"--autoplay", autoplay},
                                                      {"--autoplay-spread", out.autoplaySpread},
                                                      {"--autoplay-linger", out.autoplayLinger},
                                                      {"--host-video-seconds", hostVideoSeconds}};
    // Options that were not given still hold their finite defaults, so they pass.
    for (auto [name, value] : numbers) {
        if (!std::isfinite(value)) {
            std::fprintf(stderr, "vornaxis: %s: not a number (see --help)\n", name);
            return 2;
        }
    }
    // The field has a default, so its value cannot tell whether the player set it.
    // GameApp::PrepareReplay needs to know, as it refuses an explicit frame time that differs from
    // the recorded one.
    out.frameTimeGiven = frameTimeOpt->count() > 0;
    // An option converts to true when it was on the command line. A given seed of 0 is therefore
    // kept as a seed, while no seed makes GameApp draw a random one.
    if (*secondsOpt) out.seconds = seconds;
    if (*framesOpt) out.frames = frames;
    if (*seedOpt) out.trueRandomSeed = seed;
    if (*autoplayOpt) out.autoplay = autoplay;
    if (*roundsOpt) out.rounds = rounds;
    if (*videoOpt) out.hostVideoSeconds = hostVideoSeconds;
    if (!window.empty()) {
        // For 540x960 the x is at index 3, giving "540" before it and "960" from index 4.
        auto x = window.find('x');
        out.windowWidth = std::stoi(window.substr(0, x));
        out.windowHeight = std::stoi(window.substr(x + 1));
        // Both bounds are allowed. A size such as 10x960 or 99999x960 fits the pattern above and
        // is refused only here.
        if (out.windowWidth < 64 || out.windowHeight < 64 || out.windowWidth > 8192 || out.windowHeight > 8192) {
            std::fprintf(stderr, "vornaxis: --window: %s is outside 64x64 … 8192x8192 (see --help)\n", window.c_str());
            return 2;
        }
    }
    return std::nullopt;
}
