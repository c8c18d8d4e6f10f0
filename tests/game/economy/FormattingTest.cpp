/*
 * Pins down the exact texts and roundings that numbers and durations are shown with, mostly as
 * tables of input and expected output. Abbreviated numbers depend on the current culture, so their
 * tests share a fixture that sets a known locale and puts the old one back. The stateful text
 * object is held against the plain function, which serves as its reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Culture.h"
#include "game/localization/Formatting.h"

namespace {

TEST(Formatting, RoundedNumber) {
    // Fractions go up (999.2 gives 1000, -0.5 gives 0), while some whole inputs above 1000 come
    // out one lower, such as 1004 as 1003. 3e9 does not fit an int and is held at the largest one.
    const std::pair<float, int> cases[] = {
        {999.2f, 1000},
        {0.5f, 1},
        {-0.5f, 0},
        {0.0f, 0},
        {1000.0f, 1000},
        {1004.0f, 1003},
        {2001.0f, 2000},
        {1300.0f, 1300},
        {1234567.0f, 1234567},
        {599998976.0f, 599998976},
        {3e9f, 2147483647},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Formatting::GetRoundedNumber(in), out) << in;
    EXPECT_EQ(Formatting::GetRoundedNumber(std::numeric_limits<float>::quiet_NaN()), 0);
}

class FormattingText : public ::testing::Test {
  protected:
    void SetUp() override {
        // The locale outlives a single test, so the previous one is kept here for TearDown to
        // restore.
        m_locale = vx::Culture::Locale();
        vx::Culture::SetLocale("en-US");
    }
    void TearDown() override { vx::Culture::SetLocale(m_locale); }
    std::string m_locale;
};

TEST_F(FormattingText, AbbreviatedNumber) {
    // The unit and the decimals follow from the value before rounding: 9999 is 9.999K, below ten,
    // so it keeps two decimals and reads 10.00K. Likewise 999.6 gets no K and reads 1,000. Above T
    // there is no further unit, so 1e15 is 1,000T.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {999.4f, "999"},
        {999.6f, "1,000"},
        {1234.0f, "1.23K"},
        {9999.0f, "10.00K"},
        {12345.0f, "12.3K"},
        {123456.0f, "123K"},
        {1500000.0f, "1.50M"},
        {25000000.0f, "25.0M"},
        {999600000.0f, "1,000M"},
        {1e9f, "1.00B"},
        {4.2e10f, "42.0B"},
        {3e12f, "3.00T"},
        {1e15f, "1,000T"},
        {-5.0f, "-5"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Formatting::GetAbbreviatedNumber(in), out) << in;
}

TEST_F(FormattingText, AGlidingValueReadsAsItsOwnTextAtEveryStep) {
    AbbreviatedNumberText shown;
    // Up across the step bounds in steps finer than the texts change, back down, and across
    // zero; then another number locale, which must show at once.
    std::vector<float> path;
    // Each tuple is start, end and step; the sign of the step decides which way the end is
    // compared.
    for (const auto& [from, to, step] : {std::tuple{995.0f, 1005.0f, 0.01f},
                                        std::tuple{9990.0f, 10010.0f, 0.05f},
                                        std::tuple{99995.0f, 100005.0f, 0.03f},
                                        std::tuple{1005.0f, 995.0f, -0.01f},
                                        std::tuple{1.5f, -1.5f, -0.1f}})
        for (float v = from; step > 0 ? v <= to : v >= to; v += step) path.push_back(v);
    // One object takes the whole path, so a text wrongly kept from an earlier value shows as a
    // mismatch. ASSERT stops at the first one instead of reporting thousands of steps.
    for (float v : path) ASSERT_EQ(shown.Of(v), Formatting::GetAbbreviatedNumber(v)) << v;
    EXPECT_EQ(shown.Of(1234.0f), "1.23K");
    vx::Culture::SetLocale("de-DE");
    // The value is the same as before, so only the changed locale can call for a new text.
    EXPECT_EQ(shown.Of(1234.0f), "1,23K");
    EXPECT_EQ(shown.Of(std::numeric_limits<float>::quiet_NaN()), "0");
    // Asked again after NaN, which equals nothing, not even itself: it must not get stuck in the
    // object.
    EXPECT_EQ(shown.Of(1234.0f), "1,23K");
}

TEST_F(FormattingText, AbbreviatedNumberUsesTheLocaleGrouping) {
    vx::Culture::SetLocale("de-DE");
    EXPECT_EQ(Formatting::GetAbbreviatedNumber(1234.0f), "1,23K");
    EXPECT_EQ(Formatting::GetAbbreviatedNumber(999.6f), "1.000");
}

TEST(Formatting, Time) {
    // Hours wrap at a day, so 90000 s, which is 25 h, reads 1h. Seconds are rounded before they
    // are split: 59.9996 becomes 60 and carries into the minute, while 59.4 stays 59.
    const std::pair<float, const char*> cases[] = {
        {14400.0f, "4h 0m 00s"},   {3725.0f, "1h 2m 05s"},  {90000.0f, "1h 0m 00s"},
        {0.0f, "0h 0m 00s"},       {59.9996f, "0h 1m 00s"}, {59.4f, "0h 0m 59s"},
        {86399.0f, "23h 59m 59s"}, {-5.0f, "0h 0m -05s"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Formatting::GetTime(in), out) << in;
    // Nonsense durations give a text, never a crash.
    EXPECT_EQ(Formatting::GetTime(std::numeric_limits<float>::quiet_NaN()), "0h 0m 00s");
    // For infinity only a non-empty text is required; its wording is left open.
    EXPECT_FALSE(Formatting::GetTime(std::numeric_limits<float>::infinity()).empty());
}

}  // namespace
