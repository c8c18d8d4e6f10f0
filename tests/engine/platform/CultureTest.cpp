// Locale-aware numbers and date-time texts, and where the locale comes from.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/Culture.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace vx {
namespace {

using namespace std::chrono;
using test::EnvGuard;

// 2025-12-23 21:13:54 UTC and a few others chosen to exercise single-digit fields, the hour
// after noon, and the end of a year.
sys_seconds At(int y, unsigned m, unsigned d, int h, int min, int s) {
    // The fields are read as UTC: sys_days counts whole days since 1970 and the clock fields are
    // added as plain durations, so the zone set through Culture never shifts the result.
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

// The time zone is shared by the whole process, so each test starts from UTC and its expected
// texts do not depend on the machine's zone. A test may switch zones in its body: TearDown sets
// the zone again, even after an ASSERT has ended the test early.
class CultureTime : public ::testing::Test {
protected:
    void SetUp() override { Culture::SetTimeZone("UTC"); }
    void TearDown() override { Culture::SetTimeZone(""); }
};

// One instant under three locales: English and German give the year two digits, Chinese gives it
// four. Only English uses the 12-hour clock, so 21 becomes 9 PM, with the narrow no-break space
// U+202F before PM.
TEST_F(CultureTime, TextIsTheLocalesShortDateAndMediumTime) {
    const auto t = At(2025, 12, 23, 21, 13, 54);
    EXPECT_EQ(Culture::FormatDateTime(t, "en-US"), "12/23/25, 9:13:54\u202fPM");
    EXPECT_EQ(Culture::FormatDateTime(t, "de-DE"), "23.12.25, 21:13:54");
    EXPECT_EQ(Culture::FormatDateTime(t, "zh-CN"), "2025/12/23 21:13:54");
}

TEST_F(CultureTime, TextReadsBackToTheSameSecond) {
    // A zone with summer time, so the round trip does not hold only because UTC is simple.
    Culture::SetTimeZone("Europe/Berlin");
    // In Berlin these move: 12:00 UTC on 1 July is 14:00 by summer time, while 23:59:59 UTC on 31
    // December is already 00:59:59 on 1 January 2027, which English writes with 12 and AM.
    const sys_seconds times[] = {At(2025, 12, 23, 21, 13, 54), At(2026, 1, 2, 3, 4, 5),
                                 At(2026, 7, 1, 12, 0, 0), At(2026, 12, 31, 23, 59, 59),
                                 At(2027, 3, 9, 0, 0, 1)};
    for (const char* tag : {"zh-CN", "en-US", "de-DE"}) {
        for (const auto t : times) {
            // The text carries no fraction, so the extra 999 ms must be cut off and not rounded
            // up: 21:13:54.999 has to read back as 21:13:54.
            const std::string text = Culture::FormatDateTime(t + milliseconds(999), tag);
            SCOPED_TRACE(std::string(tag) + " " + text);
            const auto back = Culture::ParseDateTime(text, tag);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(time_point_cast<seconds>(*back), t);
        }
    }
}

TEST_F(CultureTime, ParsingRefusesRatherThanGuesses) {
    struct Case {
        const char* tag;
        const char* text;
    };
    // Some rows have the wrong shape, others the right shape with an impossible field, such as
    // hour 25 or minute 61. The second kind must not roll over into the next day or hour.
    const Case refused[] = {
        {"en-US", ""},
        {"en-US", "yesterday"},
        {"en-US", "12/23/25"},                   // no time
        {"en-US", "12/23/25, 9:13\u202fPM"},     // no seconds
        {"en-US", "12/23/25, 9:13:54"},          // no AM/PM
        {"en-US", "13/23/25, 9:13:54\u202fPM"},  // month 13
        {"en-US", "2/30/25, 9:13:54\u202fPM"},   // 30 February
        {"en-US", "12/23/25, 9:13:54\u202fPM and more"},
        {"en-US", "23.12.25, 21:13:54"},  // another locale's text
        {"de-DE", "12/23/25, 9:13:54\u202fPM"},
        {"de-DE", "23.12.25, 25:13:54"},
        {"zh-CN", "2025/12/23"},
        {"zh-CN", "2025/12/23 21:61:00"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.tag) + " \"" + c.text + "\"");
        EXPECT_FALSE(Culture::ParseDateTime(c.text, c.tag).has_value());
    }
}

TEST_F(CultureTime, APlainSpaceReadsLikeTheNarrowOne) {
    // Older libraries, and people editing a save by hand, write an ordinary space before PM.
    const auto t = At(2025, 12, 23, 21, 13, 54);
    // An ordinary space, the no-break space U+00A0, and the usual U+202F with blanks around the
    // whole text must all give the same instant.
    for (const char* text :
         {"12/23/25, 9:13:54 PM", "12/23/25, 9:13:54\u00a0PM", "  12/23/25, 9:13:54\u202fPM  "}) {
        SCOPED_TRACE(text);
        const auto back = Culture::ParseDateTime(text, "en-US");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
}

TEST_F(CultureTime, IsoTextIsTheSameUnderEveryZoneAndReadsBackExactly) {
    const auto t = At(2026, 12, 25, 2, 21, 4);
    for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        // The zone changes while the expected text does not. The last one, New York, stays set for
        // the table below, so those rows are also read under a zone other than UTC.
        Culture::SetTimeZone(zone);
        SCOPED_TRACE(zone);
        EXPECT_EQ(Culture::FormatIsoUtc(t + milliseconds(999)), "2026-12-25T02:21:04Z");
        // An empty optional never equals a value, so this one comparison also fails when parsing
        // is refused.
        EXPECT_EQ(Culture::ParseIso("2026-12-25T02:21:04Z"), t);
    }
    struct Case {
        const char* text;
        std::optional<sys_seconds> at;
    };
    // Offsets are taken off to reach UTC: 10:21:04 at +08:00 is 02:21:04, and 21:21:04 on the 24th
    // at -05:00 is five hours later in UTC, 02:21:04 on the 25th.
    const Case cases[] = {
        {"2026-12-25T10:21:04+08:00", t},
        {"2026-12-24T21:21:04-05:00", t},
        {"  2026-12-25T02:21:04Z ", t},
        {"2026-12-25T02:21:04.000Z", t},
        {"2026-12-25T02:21:04", std::nullopt},  // no zone: a local time, not ours
        {"2026-12-25 02:21:04Z", std::nullopt},
        {"2026-13-25T02:21:04Z", std::nullopt},
        {"2026-02-30T02:21:04Z", std::nullopt},
        {"2026-12-25T24:21:04Z", std::nullopt},
        {"2026-12-25T02:21:04Z and more", std::nullopt},
        {"12/25/26, 2:21:04 AM", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto back = Culture::ParseIso(c.text);
        // This must come first and end the test on a mismatch: past it, a value in back means c.at
        // holds one too, so both can be dereferenced.
        ASSERT_EQ(back.has_value(), c.at.has_value());
        if (back) {
            EXPECT_EQ(*back, *c.at);
        }
    }
}

TEST(CultureNumber, FixedDecimalsWithTheLocalesSeparators) {
    struct Case {
        double value;
        int decimals;
        const char* tag;
        const char* text;
    };
    // 1234.5 with two decimals stands here under three locales, so a remembered text looked up by
    // its value alone would return the wrong separators. In the last row the German comma is the
    // decimal mark: the text means seven, not seven thousand.
    const Case cases[] = {
        {1234.5, 2, "en-US", "1,234.50"},
        {1234.5, 2, "de-DE", "1.234,50"},
        {1234.5, 2, "zh-CN", "1,234.50"},
        {999.6, 0, "en-US", "1,000"},  // rounding carries into a new group
        {1234567.891, 1, "de-DE", "1.234.567,9"},
        {-1234.5, 2, "en-US", "-1,234.50"},
        {0.125, 2, "en-US", "0.13"},  // exact tie: away from zero, not to even
        {-0.125, 2, "en-US", "-0.13"},
        {2.5, 0, "en-US", "3"},
        {1.005, 2, "en-US", "1.00"},     // stored just below 1.005
        {-0.001, 2, "en-US", "0.00"},    // no "-0.00"
        {1.23456f, 2, "en-US", "1.23"},  // a float widened on the way in
        {7, 3, "de-DE", "7,000"},
    };
    // Twice: the second time the texts come from the recently formatted ones, which must tell
    // the same digits apart by locale and decimals.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.value) + " pass " +
                         std::to_string(pass));
            EXPECT_EQ(Culture::FormatNumber(c.value, c.decimals, c.tag), c.text);
        }
    }
}

TEST(CultureNumber, OddRequestsStillGiveText) {
    // Keeps the console quiet during these calls and turns it on again when the test ends; the
    // caught lines are not checked.
    test::LogCatcher quiet;
    // Negative decimals count as none, so 1.5 rounds to 2.
    EXPECT_EQ(Culture::FormatNumber(1.5, -3, "en-US"), "2");
    // 1e300 has 301 digits, which is 100 groups of three and one digit over, hence the single
    // leading 1. Only the start is compared, since the later digits are those of the nearest
    // double.
    EXPECT_EQ(Culture::FormatNumber(1e300, 2, "en-US").substr(0, 6), "1,000,");
    // Which text stands for not-a-number is left open; it just must not be empty.
    EXPECT_FALSE(
        Culture::FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2, "en-US").empty());
    EXPECT_EQ(Culture::FormatNumber(1234.5, 2, "not a locale!"), "1,234.50");
}

TEST(CultureLocale, FromTheEnvironment) {
    // Remembers the four variables and puts them back when the test ends, so later tests see the
    // environment they would have had.
    EnvGuard guard({"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"});
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lcNumeric;
        const char* lang;
        const char* tag;
    };
    // The first variable that is set and not empty decides, in the order of the columns. The
    // codeset after the dot and the modifier after the @ are dropped, and the underscore becomes a
    // hyphen: de_DE@euro gives de-DE.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en-US"},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh-CN"},
        {nullptr, nullptr, nullptr, "de_DE@euro", "de-DE"},
        {nullptr, nullptr, nullptr, "C", "en-US"},
        {nullptr, nullptr, nullptr, "POSIX", "en-US"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en-US"},
        {"de_DE.UTF-8", "zh_CN.UTF-8", nullptr, "en_GB.UTF-8", "de-DE"},
        {"", "zh_CN.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "zh-CN"},  // empty counts as unset
        {nullptr, nullptr, "de_DE.UTF-8", "en_GB.UTF-8", "de-DE"},
        {"C", nullptr, nullptr, "zh_CN.UTF-8", "en-US"},  // LC_ALL=C means C for everything
        {nullptr, nullptr, nullptr, "en-US", "en-US"},
    };
    for (const Case& c : cases) {
        // All four are written for each row, with nullptr unsetting, so no row inherits a value
        // from the one before.
        EnvGuard::Put("LC_ALL", c.lcAll);
        EnvGuard::Put("LC_MESSAGES", c.lcMessages);
        EnvGuard::Put("LC_NUMERIC", c.lcNumeric);
        EnvGuard::Put("LANG", c.lang);
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(Culture::LocaleFromEnvironment(), c.tag);
    }
}

TEST(CultureLocale, SetLocaleDrivesTheDefaultForms) {
    // The locale is shared by the process, so it is saved here and restored in the last line. The
    // checks between are EXPECTs, which let the test run on to that line even when they fail.
    const std::string before = Culture::Locale();
    Culture::SetLocale("de_DE.UTF-8");
    EXPECT_EQ(Culture::Locale(), "de-DE");
    EXPECT_EQ(Culture::FormatNumber(1234.5, 2), "1.234,50");
    Culture::SetLocale(before);
}

}  // namespace
}  // namespace vx
