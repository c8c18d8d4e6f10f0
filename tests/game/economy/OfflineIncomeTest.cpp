// The income earned while the game was closed: paid at once when small or during a flight,
// offered in its popup otherwise (where a video may double it), capped at eight hours, nothing
// for a clock set back or a stamp that cannot be read.

#include <chrono>

#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"
#include "game/frame/Save.h"
#include "game/ui/Popup_OfflineIncome.h"
#include "tests/game/support/LogCapture.h"
#include "tests/game/ui/ScreenSceneFixture.h"

namespace screentest {
namespace {

struct OfflineIncomeTest : ScreenScene {
    // The next solar-system scene is the first of an app launch that was away this long.
    void AwayFor(int seconds) {
        TimeManager::SecondsSinceSuspend = seconds;
        Initializer::StartingFresh = true;
    }
    Popup_OfflineIncome& Offer() { return *UI_Generic::Instance()->PopupOfflineIncome(); }
};

struct Threshold {
    int population, seconds;
    float amount;
    bool offered;
};

struct OfflineThresholdTest : OfflineIncomeTest, ::testing::WithParamInterface<Threshold> {};

TEST_P(OfflineThresholdTest, SmallAmountsArePaidAtOnceFromAHundredCoinsTheyAreOffered) {
    const Threshold c = GetParam();
    AwayFor(c.seconds);
    Build({.world = false, .income = true, .population = c.population, .settle = 0.25f});
    EXPECT_FLOAT_EQ(ResourceManager::m_floatCointCount, 0);  // nothing before 0.3 s
    StepSeconds(0.1f);
    EXPECT_EQ(Offer().Opened(), c.offered);
    if (c.offered) {
        EXPECT_FLOAT_EQ(Offer().Income(), std::ceil(c.amount));
        EXPECT_FLOAT_EQ(ResourceManager::m_floatCointCount, 0);
    } else {
        EXPECT_NEAR(ResourceManager::m_floatCointCount, c.amount, 1e-3f);
    }
}

// 333 colonists earn 1.998 coins a second and offline pay is doubled: 99.9 coins for 25 s.
INSTANTIATE_TEST_SUITE_P(AroundAHundred, OfflineThresholdTest,
                         ::testing::Values(Threshold{333, 25, 99.9f, false},
                                           Threshold{334, 25, 100.2f, true}));

TEST_F(OfflineIncomeTest, TenHoursPayEightThroughThePopupOnceAndTheBackKeyCannotDropIt) {
    AwayFor(10 * 3600);
    Build({.world = false, .income = true, .population = 1000});  // 6 coins a second
    ASSERT_TRUE(Offer().Opened());
    EXPECT_FLOAT_EQ(Offer().Income(), 345600);
    EXPECT_EQ(vx::GameObject::Find("OfflineIncomeText")->GetComponent<vx::Text>()->GetText(),
              "346K");
    const float before = ResourceManager::m_floatCointCount;
    BackKey();
    EXPECT_TRUE(Offer().Opened());

    // Besides the offer, the running income pays 6 coins a second.
    Tap("collect");
    EXPECT_NEAR(ResourceManager::m_floatCointCount - before, 345600, 6.5f);
    // The offer closes with its clip; a second tap meanwhile pays nothing more.
    Offer().Collect();
    StepSeconds(0.5f);
    EXPECT_NEAR(ResourceManager::m_floatCointCount - before, 345600, 12.5f);
    EXPECT_FALSE(Offer().Opened());
    EXPECT_EQ(TopPopup(), nullptr);
}

TEST_F(OfflineIncomeTest, AVideoDoublesTheOfferExactlyOnce) {
    AwayFor(3600);
    // 3600 s × 1.998 × 2 = 14385.6, offered as 14386.
    Build({.world = false, .income = true, .population = 333});
    ASSERT_TRUE(Offer().Opened());
    EXPECT_FLOAT_EQ(Offer().Income(), 14386);
    Offer().OnAdSuccess();
    Offer().OnAdSuccess();  // a second report of the same video
    EXPECT_FLOAT_EQ(Offer().Income(), 28772);
    EXPECT_EQ(vx::GameObject::Find("double"), nullptr);
    EXPECT_NE(vx::GameObject::Find("IncomeDoubled"), nullptr);
    const float before = ResourceManager::m_floatCointCount;
    Tap("collect");
    EXPECT_NEAR(ResourceManager::m_floatCointCount - before, 28772, 2.5f);
}

TEST_F(OfflineIncomeTest, AFailedVideoCoversTheOfferWhichComesBackAfterwards) {
    AwayFor(3600);
    Build({.world = false, .income = true, .population = 333});
    Offer().OnAdFailed();
    StepSeconds(0.6f);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->m_type, Popup::Type::VideoFailed);
    Tap("ok");
    StepSeconds(0.8f);
    EXPECT_EQ(TopPopup(), &Offer());
    EXPECT_TRUE(Offer().IsShown());
}

TEST_F(OfflineIncomeTest, DuringAFlightEvenALargeAmountIsPaidAtOnce) {
    AwayFor(3600);
    Build({.world = true, .income = true, .population = 1000, .settle = 0});
    MainInputButton::OnTap();
    ASSERT_TRUE(OperateManager::FlightOnGoing());
    StepSeconds(0.5f);
    EXPECT_FALSE(Offer().Opened());
    EXPECT_GE(ResourceManager::m_floatCointCount, 3600 * 12.0f);
}

TEST_F(OfflineIncomeTest, AClockSetBackPaysNothingAndLeavesTheStoredBoostsAsTheyWere) {
    // Whole seconds: the stored stamp keeps no fraction of a second.
    const auto t0 = std::chrono::floor<std::chrono::seconds>(vx::Clock::Now());
    vx::Clock::SetFixed(t0 + std::chrono::hours(1));
    TimeManager::SaveCurrentTimeStamp();
    GameSave::SaveDoubleIncomeSecondsLeft(100);
    vx::Clock::SetFixed(t0);
    TimeManager::Initialize();
    vx::Clock::SetFixed(std::nullopt);
    EXPECT_EQ(TimeManager::SecondsSinceSuspend, -3600);
    Initializer::StartingFresh = true;
    Build({.world = false, .income = true, .population = 1000});
    EXPECT_FALSE(Offer().Opened());
    // Only the running second's income has been paid, nothing for the hour.
    EXPECT_LT(ResourceManager::m_floatCointCount, 13);
    // Negative time away does not lengthen a boost (an hour back would give an hour more).
    EXPECT_NEAR(IncomeManager::DoubleIncomeSecondsLeft, 100 - now, 0.05f);
}

TEST_F(OfflineIncomeTest, AnUnreadableStampCountsAsNoOfflineTimeWithAWarning) {
    testsupport::LogCapture log;
    Save::SetString("SuspendTimeStamp", "31/31/2031 99:99");
    TimeManager::Initialize();
    EXPECT_EQ(TimeManager::SecondsSinceSuspend, 0);
    bool warned = false;
    for (std::size_t i = 0; i < log.lines.size(); ++i)
        warned |= log.levels[i] == vx::LogLevel::Warning &&
                  log.lines[i].find("cannot be read") != std::string::npos;
    EXPECT_TRUE(warned);
    Initializer::StartingFresh = true;
    Build({.world = false, .income = true, .population = 1000});
    EXPECT_FALSE(Offer().Opened());
    EXPECT_LT(ResourceManager::m_floatCointCount, 13);
}

}  // namespace
}  // namespace screentest
