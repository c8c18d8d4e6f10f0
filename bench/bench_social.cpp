// Cost of the local achievements and leaderboards as the game uses them, on a file store in a
// scratch folder beside a preference table: a report (a read and a committed write), a repeated
// report of an unlocked achievement, a leaderboard submission that is not a new best (a read
// only), and reading all ten achievements and three boards (one snapshot or one opening of the
// two screens). Goal: a report well under a frame (16.7 ms); a full read under 1 ms.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "game/services/AchievementIDs.h"
#include "game/services/SocialStore.h"

namespace {

template <class Fn>
double MicrosPer(int n, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / n;
}

}  // namespace

int main() {
    vx::Log::SetConsole(false);
    char pattern[] = "/tmp/vx-bench-social-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::filesystem::path file = dir / "prefs.sqlite3";
    auto prefs = vx::PrefStore::OpenFile(file);
    prefs.store->SetInt("BestScore", 1);

    auto store = SocialStore::OpenFile(file);
    constexpr int kN = 2000;
    const double firstReports = MicrosPer(AchievementIDs::Count, [&](int i) {
        store->ReportAchievement(AchievementIDs::PlatformIDs[std::size_t(i)], 1000 + i);
    });
    const double repeated = MicrosPer(kN, [&](int i) {
        store->ReportAchievement(AchievementIDs::PlatformIDs[std::size_t(i % AchievementIDs::Count)], 5000);
    });
    store->SubmitScore("HighestAltitude", 1000000);
    const double notBest = MicrosPer(kN, [&](int i) { store->SubmitScore("HighestAltitude", i); });
    const double newBest = MicrosPer(kN, [&](int i) { store->SubmitScore("DeadAstronauts", i); });
    long long sink = 0;
    const double readAll = MicrosPer(kN, [&](int) {
        for (int a = 0; a < AchievementIDs::Count; ++a)
            sink += store->GetAchievement(AchievementIDs::PlatformIDs[std::size_t(a)]).reports;
        for (int b = 0; b < LeaderboardID::Count; ++b)
            sink += store->Best(LeaderboardID::PlatformIDs[std::size_t(b)]).value_or(0);
    });
    std::printf("first unlock report   %8.1f us   (goal < 16700)\n", firstReports);
    std::printf("repeated report       %8.1f us   (goal < 16700)\n", repeated);
    std::printf("score, not a best     %8.1f us\n", notBest);
    std::printf("score, a new best     %8.1f us\n", newBest);
    std::printf("read all 10 + 3       %8.1f us   (goal < 1000)\n", readAll);
    std::printf("(checksum %lld)\n", sink);
    store.reset();
    prefs.store.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
