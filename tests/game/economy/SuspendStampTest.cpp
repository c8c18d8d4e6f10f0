// The offline-time stamp across a change of locale or time zone: written in one zone-free form,
// older locale texts still read, unreadable or oversized ones count as no time away.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "game/economy/TimeManager.h"
#include "game/frame/Save.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace {

using namespace std::chrono;

// 2026-12-25T03:00:00Z, an hour after the stamps below.
const system_clock::time_point kNow = sys_days(year(2026) / 12 / 25) + hours(3);

class SuspendStampTest : public testsupport::FreshStore {
  protected:
    void SetUp() override {
        FreshStore::SetUp();
        m_locale = vx::Culture::Locale();
        vx::Clock::SetFixed(kNow);
    }
    void TearDown() override {
        vx::Clock::SetFixed(std::nullopt);
        vx::Culture::SetLocale(m_locale);
        vx::Culture::SetTimeZone("");
        FreshStore::TearDown();
    }
    int SecondsAwayFrom(const std::string& stamp, const char* locale, const char* zone) {
        vx::Culture::SetLocale(locale);
        vx::Culture::SetTimeZone(zone);
        Save::SetString("SuspendTimeStamp", stamp);
        TimeManager::Initialize();
        return TimeManager::SecondsSinceSuspend;
    }
    std::string m_locale;
};

TEST_F(SuspendStampTest, TheStampIsWrittenInUtcWhateverTheLocaleAndZone) {
    vx::Culture::SetLocale("zh-CN");
    vx::Culture::SetTimeZone("Asia/Shanghai");
    TimeManager::SaveCurrentTimeStamp();
    EXPECT_EQ(Save::GetString("SuspendTimeStamp"), "2026-12-25T03:00:00Z");
}

TEST_F(SuspendStampTest, TimeAwayIsTheSameUnderAnotherLocaleOrZone) {
    struct Case {
        const char* stamp;
        const char* locale;
        const char* zone;
        int away;
    };
    const Case cases[] = {
        {"2026-12-25T02:00:00Z", "de-DE", "Asia/Shanghai", 3600},
        {"2026-12-25T02:00:00Z", "en-US", "America/New_York", 3600},
        {"2026-12-25T10:00:00+08:00", "zh-CN", "UTC", 3600},
        // Older saves: the local time text of the locale then in use.
        {"12/25/26, 2:00:00\u202fAM", "de-DE", "UTC", 3600},   // en-US, read under de-DE
        {"12/25/26, 2:00:00 AM", "zh-CN", "UTC", 3600},        // en-US with a plain space
        {"2026/12/25 02:00:00", "de-DE", "UTC", 3600},         // zh-CN, read under de-DE
        {"25.12.26, 02:00:00", "de-DE", "UTC", 3600},          // the current locale's own
        {"12/25/26, 10:00:00\u202fAM", "en-US", "Asia/Shanghai", 3600},  // local time there
        {"25/12/2026 02:00", "de-DE", "UTC", 0},               // no locale's form
        {"", "en-US", "UTC", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stamp) + " under " + c.locale + ", " + c.zone);
        EXPECT_EQ(SecondsAwayFrom(c.stamp, c.locale, c.zone), c.away);
    }
}

TEST_F(SuspendStampTest, AnOversizedStampCountsAsNoTimeAwayAndIsQuotedShort) {
    testsupport::LogCapture log;
    EXPECT_EQ(SecondsAwayFrom("2026-12-25T02:00:00Z" + std::string(10'000'000, ' '), "en-US",
                              "UTC"),
              0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot be read"), std::string::npos);
    EXPECT_LT(log.lines[0].size(), 400u);
}

}  // namespace
