// The device clock, the cosmetic random generator and the data dir.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/TrueRandom.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace vx {
namespace {

using namespace std::chrono;
using test::EnvGuard;
using test::TempDir;

// Covers both states of the clock: a pinned one moves by just what Advance adds, while an unpinned
// one ignores Advance. Had the second call counted, Now would be ten hours ahead and break the
// one-minute bound.
TEST(Clock, PinnedTimeStaysAndMovesOnlyWhenAdvanced) {
    const auto pin = system_clock::from_time_t(1766481234);
    Clock::SetFixed(pin);
    EXPECT_EQ(Clock::Now(), pin);
    Clock::Advance(hours(10));
    EXPECT_EQ(Clock::Now(), pin + hours(10));
    Clock::SetFixed(std::nullopt);
    const auto before = system_clock::now();
    Clock::Advance(hours(10));  // the real clock is not ours to move
    const auto now = Clock::Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + minutes(1));
}

TEST(Clock, AClockStartedAtATimeMovesOnFromIt) {
    const auto start = system_clock::from_time_t(1798165264);  // 2026-12-25T02:21:04Z
    Clock::StartAt(start);
    const auto first = Clock::Now();
    std::this_thread::sleep_for(milliseconds(20));
    const auto later = Clock::Now();
    Clock::SetFixed(std::nullopt);
    // The start is a lower bound only, with five seconds of room for a slow machine between the
    // two calls.
    EXPECT_GE(first, start);
    EXPECT_LT(first, start + seconds(5));
    // The sleep lasts at least 20 ms, so a clock that stood still at its start time would fail
    // here.
    EXPECT_GE(later - first, milliseconds(20));
    EXPECT_LT(Clock::Now(), system_clock::now() + seconds(1));  // back on the device's time
}

TEST(TrueRandom, ASeedRepeatsTheSequence) {
    // Draws through both the float and the int form of Range, so a seed has to fix the two
    // together. Each call uses up part of the sequence, which is why the seed is set right before
    // it.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 8; ++i) v.push_back(TrueRandom::Range(0.0f, 100.0f));
        v.push_back(static_cast<float>(TrueRandom::Range(0, 1000)));
        return v;
    };
    TrueRandom::Seed(42);
    const auto a = draw();
    TrueRandom::Seed(42);
    EXPECT_EQ(draw(), a);
    TrueRandom::Seed(43);
    EXPECT_NE(draw(), a);
}

TEST(TrueRandom, DrawsStayInTheirRanges) {
    TrueRandom::Seed(7);
    std::set<int> seen;
    // With the seed fixed, the run is the same each time, and 2000 rounds leave ample room for all
    // five values to appear.
    for (int i = 0; i < 2000; ++i) {
        const int n = TrueRandom::Range(-2, 3);
        // The int form leaves out its upper end, so -2 to 3 can give -2, -1, 0, 1 and 2; the float
        // form below is allowed to reach its upper end.
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        const float f = TrueRandom::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const float v = TrueRandom::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int wide = TrueRandom::Range(INT_MIN, INT_MAX);  // span beyond int: no overflow
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen.size(), 5u);             // every value of a small range turns up
    EXPECT_EQ(TrueRandom::Range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(TrueRandom::Range(5, 2), 5);
    EXPECT_EQ(TrueRandom::Range(3.0f, 3.0f), 3.0f);
}

TEST(DataDir, DefaultFollowsXdgThenHome) {
    EnvGuard guard({"XDG_DATA_HOME", "HOME"});
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;
    };
    // An absolute XDG_DATA_HOME wins over HOME; when it is unset, empty or relative, the folder is
    // built under .local/share in HOME.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/vornaxis"},
        {nullptr, "/home/p", "/home/p/.local/share/vornaxis"},
        {"", "/home/p", "/home/p/.local/share/vornaxis"},
        {"relative/data", "/home/p", "/home/p/.local/share/vornaxis"},  // ignored, as it must be
    };
    for (const Case& c : cases) {
        EnvGuard::Put("XDG_DATA_HOME", c.xdg);
        EnvGuard::Put("HOME", c.home);
        EXPECT_EQ(DataDir::Default(), std::filesystem::path(c.dir));
    }
}

TEST(DataDir, EnsureCreatesTheFolderOrSaysWhyNot) {
    TempDir tmp;
    // The data dir is shared by the process and must be put back at the end, as the temporary
    // folder is removed with this test.
    const auto before = DataDir::Get();
    // Neither a nor b exists yet, so Ensure has to create the parent as well.
    DataDir::Set(tmp.Path() / "a" / "b");
    // Filled beforehand to show that success clears the text and does not merely leave it alone.
    std::string error = "stale";
    EXPECT_TRUE(DataDir::Ensure(&error));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / "a" / "b"));

    // The unnamed stream closes at the end of this statement, so the file is on disk before Ensure
    // meets it where a folder should be.
    std::ofstream(tmp.Path() / "file") << "x";
    DataDir::Set(tmp.Path() / "file");
    EXPECT_FALSE(DataDir::Ensure(&error));
    EXPECT_NE(error.find((tmp.Path() / "file").string()), std::string::npos) << error;
    DataDir::Set(before);
}

}  // namespace
}  // namespace vx
