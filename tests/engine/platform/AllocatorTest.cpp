// The programs link a thread-caching allocator in place of the C library's malloc, set up for a
// game's peak memory. What would fail silently if the link or the set-up went wrong: a block made
// elsewhere (the game left on the slower allocator, or a block freed into one that never made
// it), settings that never reach the allocator, a release that hands nothing back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FreeMemory.h"

#if defined(VX_ALLOCATOR_JEMALLOC)
#include <jemalloc/jemalloc.h>
#endif

namespace vx {
namespace {

#if defined(VX_ALLOCATOR_JEMALLOC)
std::size_t Statistic(const char* name) {
    std::uint64_t epoch = 1;
    std::size_t epochSize = sizeof(epoch);
    mallctl("epoch", &epoch, &epochSize, &epoch, epochSize);  // refreshes the statistics
    std::size_t value = 0;
    std::size_t size = sizeof(value);
    EXPECT_EQ(mallctl(name, &value, &size, nullptr, 0), 0) << name;
    return value;
}

constexpr std::size_t kMiB = std::size_t(1) << 20;

TEST(Allocator, MallocNewContainersAndTheCLibrarysOwnBlocksComeFromIt) {
    struct Case {
        const char* what;
        std::function<char*()> make;
        std::function<void(char*)> free;
    };
    const std::string text(kMiB, 'x');
    std::unique_ptr<std::string> kept;
    const Case cases[] = {
        {"malloc", [] { return static_cast<char*>(std::malloc(kMiB)); }, [](char* p) { std::free(p); }},
        {"new[]", [] { return new char[kMiB]; }, [](char* p) { delete[] p; }},
        {"a string", [&] { return (kept = std::make_unique<std::string>(kMiB, 'y'))->data(); },
         [&](char*) { kept.reset(); }},
        {"strndup", [&] { return strndup(text.c_str(), kMiB); }, [](char* p) { std::free(p); }},
    };
    for (const Case& c : cases) {
        const std::size_t before = Statistic("stats.allocated");
        char* block = c.make();
        block[kMiB / 2] = 'z';
        EXPECT_GE(Statistic("stats.allocated"), before + kMiB) << c.what;
        EXPECT_EQ(block[kMiB / 2], 'z');
        c.free(block);
    }
}

TEST(Allocator, ReleasingFreeMemoryHandsAFreedScenesPagesBack) {
    std::vector<std::unique_ptr<char[]>> scene;
    for (int i = 0; i < 64; ++i) {
        scene.push_back(std::make_unique<char[]>(kMiB));
        std::memset(scene.back().get(), i, kMiB);
    }
    scene.clear();
    const std::size_t kept = Statistic("stats.resident");
    ReleaseFreeMemory();
    EXPECT_LE(Statistic("stats.resident") + 32 * kMiB, kept);
}

// The settings are read from a variable the allocator looks up as it starts; they reach it only
// if the program's definition takes the place of the library's.
TEST(Allocator, StartsWithTheGameSettings) {
    unsigned arenas = 0;
    std::size_t size = sizeof(arenas);
    ASSERT_EQ(mallctl("opt.narenas", &arenas, &size, nullptr, 0), 0);
    EXPECT_EQ(arenas, 2u);
}
#endif

}  // namespace
}  // namespace vx
