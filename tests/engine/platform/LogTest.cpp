// Values quoted into log lines: a save or a reply may hold anything, of any size.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"

namespace vx {
namespace {

TEST(LogQuote, KeepsShortTextAndCutsLongTextAtACharacterWithItsSize) {
    EXPECT_EQ(Log::Quote("2026-12-25T02:21:04Z"), "\"2026-12-25T02:21:04Z\"");
    EXPECT_EQ(Log::Quote("line\nbreak\t"), "\"line?break?\"");

    const std::string huge(10'000'000, 'x');
    EXPECT_EQ(Log::Quote(huge), "\"" + std::string(200, 'x') + "\"… (10000000 bytes)");

    // 250 three-byte characters: cut after 200 of them, never inside one.
    std::string chinese;
    for (int i = 0; i < 250; ++i) chinese += "进";
    const std::string quoted = Log::Quote(chinese);
    std::string first200;
    for (int i = 0; i < 200; ++i) first200 += "进";
    EXPECT_EQ(quoted, "\"" + first200 + "\"… (750 bytes)");
}

}  // namespace
}  // namespace vx
