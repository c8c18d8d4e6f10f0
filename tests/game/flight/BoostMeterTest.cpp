// The boost meter: what each rank pays, and how the ring shows the window.

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Economy.h"
#include "game/localization/Formatting.h"
#include "game/flight/PusherMeter.h"
#include "game/solarsystem/VisualFX.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_LandingBonus.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

using R = BoostRankValue::RankValue;
using BoostMeterTest = FlightScene;

// With a base of 10 the factors are 16 for Insane, 4 for Perfect and 2 for Great. Good, OK and the
// raw value 7 pay nothing.
TEST(BoostMeterRules, CoinBonusByRank) {
    const std::pair<R, float> rows[] = {{R::Insane, 160}, {R::Perfect, 40}, {R::Great, 20},
                                        {R::Good, 0},     {R::OK, 0},       {R(7), 0}};
    for (auto [rank, coins] : rows) EXPECT_FLOAT_EQ(PusherMeter::CoinBonusFor(rank, 10), coins);
}

// Both values fit 90 × (planet index + 1): 90 for index 0 and 450 for index 4.
TEST(BoostMeterRules, LandingBonusGrowsWithThePlanet) {
    vx::SetPrefs(vx::PrefStore::InMemory());
    Constants::SaveDefaults();
    Constants::SetSeed(Constants::FirstSeed);
    EXPECT_FLOAT_EQ(UI_LandingBonus::BonusFor(0), 90.0f);
    EXPECT_FLOAT_EQ(UI_LandingBonus::BonusFor(4), 450.0f);
}

TEST_F(BoostMeterTest, AnInsaneBoostPaysIntoTheWalletAndTheFlightEarnings) {
    Build(5);
    // The base is read from Economy rather than written out, so the test fixes the Insane factor
    // of 16 and not the size of the base.
    const float b = Economy::BoostCoinBonus();
    LaunchAndWaitForWindow();
    EXPECT_FLOAT_EQ(GameCugtas::TotalLaunchEarnings, 0);
    TapAtFraction(0.97f);
    ASSERT_EQ(OperateManager::LastBoostRank, R::Insane);
    EXPECT_FLOAT_EQ(ResourceManager::m_floatCointCount, 16 * b);
    EXPECT_FLOAT_EQ(GameCugtas::TotalLaunchEarnings, 16 * b);
    PusherMeter* meter = UI_Ingame::Instance()->BoostMeter();
    EXPECT_EQ(meter->m_coinBonusText->GetText(), "+" + Formatting::GetAbbreviatedNumber(16 * b));
    EXPECT_TRUE(meter->m_texts[0]->ActiveSelf());  // the Insane label

    // The first push has to finish before the next tap can be timed within a new window.
    WaitForPushEnd();
    TapAtFraction(0.05f);  // an early tap: OK, nothing paid
    EXPECT_EQ(OperateManager::LastBoostRank, R::OK);
    // The total still equals the first payment, which shows that the OK tap added nothing.
    EXPECT_FLOAT_EQ(GameCugtas::TotalLaunchEarnings, 16 * b);
}

TEST_F(BoostMeterTest, TheMeterShowsOneSecondBeforeTheWindowAndItsEndZoneIsTheLastSevenPercent) {
    Build(5);
    PusherMeter* meter = UI_Ingame::Instance()->BoostMeter();
    EXPECT_FALSE(meter->IsShown());
    Tap();
    const float ignition = OperateManager::SpaceshipMaster->m_ignitionTime;
    // Stops 1.1 s before the ignition time is up, when the meter must be hidden; the 0.2 s step
    // below leaves 0.9 s, when it must show.
    StepSeconds(ignition - 1.0f - 0.1f);
    EXPECT_FALSE(meter->IsShown());
    StepSeconds(0.2f);
    EXPECT_TRUE(meter->IsShown());
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Flying; }, 3));

    // As drawn (the rings are only seen).
    vx::Renderer::SetDrawing(true);
    // One value on each side of the 0.07 end zone: at 0.5 the zone is drawn in full, at 0.05 it
    // shrinks to what is left of the ring.
    const float ring = 0.5f, late = 0.05f;
    Round().BoostTimeLeft = ring * Round().BoostTimeMax;
    Step();
    EXPECT_FLOAT_EQ(meter->m_perfectArea->fillAmount, 0.07f);
    Round().BoostTimeLeft = late * Round().BoostTimeMax;
    Step();
    // Drawing is a static switch, so it is turned off again before the test ends and does not stay
    // on for later ones.
    vx::Renderer::SetDrawing(false);
    EXPECT_FLOAT_EQ(meter->m_perfectArea->fillAmount, meter->m_scaleables[1]->fillAmount);
    // The step lets a little more boost time run out after it was set, so the ring is compared
    // with a tolerance.
    EXPECT_NEAR(meter->m_scaleables[1]->fillAmount, late, 0.01f);
}

// The flight reaches the meter through events; its effect must not run on over the wreck.
TEST_F(BoostMeterTest, AMissedWindowPutsOutTheMeterEffect) {
    Build(5);
    PusherMeter* meter = UI_Ingame::Instance()->BoostMeter();
    ASSERT_TRUE(meter->m_fx);
    Tap();
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Flying; }, 5));
    // Switched on by hand, so that finding it inactive after the explosion proves it was put out
    // and not merely never lit.
    meter->m_fx->gameObject().SetActive(true);
    // The window is left to pass without a tap, which ends the flight in an explosion.
    ASSERT_TRUE(StepUntil([&] { return StateNow() == State::Exploded; }, 5));
    EXPECT_FALSE(meter->m_fx->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace flighttest
