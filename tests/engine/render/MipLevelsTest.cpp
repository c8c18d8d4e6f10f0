/*
 * Checks halving an RGBA image by comparing each result, byte for byte, with a small table of
 * hand-worked images.
 */
#include "engine/render/MipLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Case {
    const char* name;
    int width, height;
    std::vector<std::uint8_t> red;  // red and alpha; green and blue stay fixed
    int halfWidth, halfHeight;
    std::vector<std::uint8_t> halfRed;
};

std::vector<std::uint8_t> Rgba(const std::vector<std::uint8_t>& red) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t r : red) out.insert(out.end(), {r, 200, 7, r});
    return out;
}

TEST(MipLevels, EachTexelIsTheBilinearSampleAtItsCentre) {
    // In 5x1 the first new centre lies at 0.5 * 5 / 2 - 0.5 = 0.75 in source texels, so 37.5
    // rounds to 38; the second, at 3.25, gives 162.5 and so 163.
    const Case cases[] = {
        {"2x2 block mean", 2, 2, {0, 100, 200, 255}, 1, 1, {139}},  // 138.75 rounds up
        {"4x2 two blocks", 4, 2, {0, 0, 10, 20, 0, 0, 30, 40}, 2, 1, {0, 25}},
        {"odd width: the centre texel", 3, 1, {10, 90, 250}, 1, 1, {90}},
        {"a column stays one wide", 1, 4, {0, 40, 80, 120}, 1, 2, {20, 100}},
        {"1x1 stays 1x1", 1, 1, {77}, 1, 1, {77}},
        {"5x1: taps between texels", 5, 1, {0, 50, 100, 150, 200}, 2, 1, {38, 163}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> source = Rgba(c.red);
        // The call overwrites both sizes with the halved ones, so it gets copies and the case
        // stays intact.
        int w = c.width, h = c.height;
        const std::vector<std::uint8_t> half = vx::HalveRgba(source.data(), w, h);
        EXPECT_EQ(w, c.halfWidth);
        EXPECT_EQ(h, c.halfHeight);
        EXPECT_EQ(half, Rgba(c.halfRed));
    }
}

}  // namespace
