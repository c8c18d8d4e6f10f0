// Letting go of a library's read-only pages: they leave the process's resident size, and the
// library's code and its writable data go on as before.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/platform/LibraryPages.h"

namespace vx {
namespace {

TEST(LibraryPages, LetsGoOfCodeThatStillRunsAndKeepsWritableData) {
    volatile double angle = 0.5;
    const double cosine = std::cos(angle);
    const std::size_t before = LibraryPages::ResidentBytesOf("libm.so");
    if (before == 0) GTEST_SKIP() << "the maths library is not a shared library here";

    ASSERT_EQ(LibraryPages::LetGo("libm.so"), 1);
    EXPECT_LT(LibraryPages::ResidentBytesOf("libm.so"), before);
    EXPECT_EQ(std::cos(angle), cosine) << "its code is mapped again when it runs";

    // The C++ library's stream state lives in its writable pages, which stay.
    const std::streamsize precision = std::cout.precision();
    std::cout.precision(13);
    EXPECT_GE(LibraryPages::LetGo("libstdc++"), 1);
    EXPECT_EQ(std::cout.precision(), 13);
    std::cout.precision(precision);
    std::ostringstream text;
    text << 1.5 << ' ' << 42;
    EXPECT_EQ(text.str(), "1.5 42");

    // Every library at once, the C library and the loader among them: the test runs on.
    EXPECT_GE(LibraryPages::LetGoOfEvery(), 3);
    EXPECT_EQ(std::cos(angle), cosine);
    EXPECT_EQ(std::cout.precision(), precision);
}

TEST(LibraryPages, NamesNoLibraryLetGoOfNothing) {
    EXPECT_EQ(LibraryPages::LetGo("no-library-is-called-this"), 0);
    EXPECT_EQ(LibraryPages::LetGo(""), 0);
    EXPECT_EQ(LibraryPages::ResidentBytesOf("no-library-is-called-this"), 0u);
    EXPECT_GT(LibraryPages::ResidentFileBytes(), 0u) << "the test program itself is a file";
}

}  // namespace
}  // namespace vx
