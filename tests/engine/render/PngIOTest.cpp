/*
 * Checks PNG writing, reading and encoding by sending a generated picture through a file and back,
 * then by provoking failures. Files go into a temporary folder made for each test, so nothing
 * depends on earlier runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/render/PngIO.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace vx::test {
namespace {

// Each channel follows its own formula, so swapped channels, rows or columns change the bytes. The
// casts keep the low byte: row 20 gives 260, stored as 4.
std::vector<std::uint8_t> Pattern(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 7);
            p[1] = std::uint8_t(y * 13);
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(255 - x);
        }
    return px;
}

TEST(PngIO, RoundTripKeepsPixelsAndRowOrder) {
    const int w = 37, h = 21;  // odd sizes catch stride mistakes
    const auto px = Pattern(w, h);
    const TempDir scratch;  // other test runs on this machine write PNGs of their own
    const std::string path = (scratch.Path() / "roundtrip.png").string();
    ASSERT_TRUE(WritePng(path, w, h, px.data()));
    // The temporary name beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    int rw = 0, rh = 0;
    std::vector<std::uint8_t> back;
    // Reading and writing both use the default row order here, so the buffers must match directly.
    ASSERT_TRUE(ReadPng(path, rw, rh, back));
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back, px);

    // Bottom-up input is stored upright: the file's first row is the input's last.
    ASSERT_TRUE(ReadPng(path, rw, rh, back, RowOrder::TopDown));
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + w * 4, px.end() - w * 4));

    std::vector<std::uint8_t> encoded;
    ASSERT_TRUE(EncodePng(w, h, px.data(), encoded));
    // Encoding to memory must give as many bytes as the file holds.
    EXPECT_EQ(encoded.size(), std::filesystem::file_size(path));
}

TEST(PngIO, BadInputFailsWithAReason) {
    Log::SetConsole(false);
    const TempDir scratch;
    const std::string dir = scratch.Path().string() + "/";
    const auto px = Pattern(4, 4);
    std::string error;
    EXPECT_FALSE(WritePng(dir + "no/such/dir/x.png", 4, 4, px.data(),
                          RowOrder::BottomUp, &error));
    EXPECT_FALSE(error.empty());
    // A zero width and a null pixel pointer must each be refused, although the folder exists.
    EXPECT_FALSE(
        WritePng(dir + "x.png", 0, 4, px.data(), RowOrder::BottomUp, &error));
    EXPECT_FALSE(
        WritePng(dir + "x.png", 4, 4, nullptr, RowOrder::BottomUp, &error));

    const std::string junk = dir + "junk.png";
    std::ofstream(junk) << "not a picture";
    int w = 1, h = 1;
    // These start out filled so that the checks below can tell a reset from values left untouched:
    // a failed read must clear the width and the buffer.
    std::vector<std::uint8_t> out{1, 2, 3};
    EXPECT_FALSE(ReadPng(junk, w, h, out, RowOrder::BottomUp, &error));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace vx::test
