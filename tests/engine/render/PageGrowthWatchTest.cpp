// When the code generator's pages are let go again: once the process's file pages grew by the
// threshold since the last let-go and have stopped growing (a burst of builds is over).

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ShaderCompiler.h"

namespace vx {
namespace {

TEST(PageGrowthWatch, LetsGoOnceAGrowthHasStoppedAndCountsFromTheLowestReading) {
    constexpr std::size_t MB = 1u << 20;
    struct Case {
        const char* what;
        std::vector<std::size_t> readings;  // in MB; the first one follows a let-go
        std::vector<bool> letGo;            // from the second reading on
    };
    const Case cases[] = {
        {"grown, then still", {40, 60, 60}, {false, true}},
        {"still climbing, then still", {40, 52, 60, 60}, {false, false, true}},
        {"grown by less than the threshold", {40, 47, 47, 47}, {false, false, false}},
        {"a fall lowers the mark", {40, 30, 39, 39}, {false, false, true}},
        {"no change at all", {40, 40, 40}, {false, false}},
    };
    for (const Case& c : cases) {
        PageGrowthWatch watch(8 * MB, MB / 2);
        watch.Restart(c.readings[0] * MB);
        for (std::size_t i = 1; i < c.readings.size(); ++i)
            EXPECT_EQ(watch.Feed(c.readings[i] * MB), c.letGo[i - 1])
                << c.what << ", reading " << i;
    }
}

}  // namespace
}  // namespace vx
