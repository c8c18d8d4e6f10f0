/*
 * Runs a table through the percent-encoder: unreserved characters and those the caller names stay
 * plain, other bytes become % and two upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "engine/platform/PercentEncoding.h"

namespace vx {
namespace {

TEST(PercentEncodingTest, OnlyUnreservedBytesAndTheCallersOwnStayPlain) {
    const struct {
        std::string_view bytes, alsoPlain, encoded;
    } cases[] = {
        {"AZaz09-._~", "", "AZaz09-._~"},
        {"a b&c=d", "", "a%20b%26c%3Dd"},
        {"/tmp/x?y#z%", "/", "/tmp/x%3Fy%23z%25"},
        {"/tmp", "", "%2Ftmp"},
        {"\xC3\xA9", "", "%C3%A9"},
        {std::string_view("\0\x7F", 2), "", "%00%7F"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Text already in the string must survive, since the encoder appends to it.
        std::string out = "pre:";
        AppendPercentEncoded(out, c.bytes, c.alsoPlain);
        EXPECT_EQ(out, "pre:" + std::string(c.encoded)) << c.encoded;
    }
}

}  // namespace
}  // namespace vx
