#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game/frame/LFSRState.h"
#include "tests/game/support/CraftedState.h"

namespace {

struct SeedCase {
    int seed;
    std::uint32_t lfsr32;
    std::uint32_t lfsr31;
    int draws[4];
};

// The home system, the galaxy, the shared generator's seed, and the seeds where the registers'
// zero checks and the sign-keeping shift show.
const SeedCase kSeeds[] = {
    {993, 275765212u, 1u, {2118137620, 680682525, 1990245080, 77515117}},
    {1000, 26845024u, 1u, {2050860347, 1198504548, 385983720, 485920481}},
    {1234567, 675437956u, 2940414671u, {669696229, 1311205300, 703911328, 219705773}},
    {0, 1u, 1u, {537242445, 1700620965, 1708358006, 889121498}},
    {32767, 3035704484u, 1u, {1466403274, 375871734, 939478800, 885601311}},
    {32768, 1773010944u, 2052834019u, {1562223506, 622981577, 1780544007, 1341213152}},
    {65536, 1u, 4105668038u, {537242445, 1700620965, 1708358006, 889121498}},
    {-1, 513748132u, 2242133277u, {1059985220, 1034467249, 1606005328, 18151615}},
};

TEST(LFSRState, SeedsAndFirstDrawsAreBitExact) {
    for (const SeedCase& c : kSeeds) {
        SCOPED_TRACE(c.seed);
        LFSRState s(c.seed);
        EXPECT_EQ(s.lfsr32, c.lfsr32);
        EXPECT_EQ(s.lfsr31, c.lfsr31);
        LFSRState reseeded(12345);
        reseeded.Seed(c.seed);
        EXPECT_EQ(reseeded, s);
        for (int expected : c.draws) EXPECT_EQ(LFSRState::Random(s), expected);
    }
}

TEST(LFSRState, FloatDrawScalesTheIntegerDraw) {
    LFSRState s(993);
    const float f = LFSRState::RandomFloat(s);
    EXPECT_EQ(f, 0.9863346815109253f);
    // The float draw advances the state exactly like the integer draw.
    LFSRState a(993), b(993);
    LFSRState::RandomFloat(a);
    LFSRState::Random(b);
    EXPECT_EQ(a, b);

    // The largest draws round up to exactly 1.0 in float; the draw below them does not.
    LFSRState top = testsupport::StateWithNextDraw(0x7FFFFFFFu);
    EXPECT_EQ(LFSRState::RandomFloat(top), 1.0f);
    LFSRState lowestOne = testsupport::StateWithNextDraw(2147483584u);
    EXPECT_EQ(LFSRState::RandomFloat(lowestOne), 1.0f);
    LFSRState below = testsupport::StateWithNextDraw(2147483583u);
    EXPECT_LT(LFSRState::RandomFloat(below), 1.0f);
    LFSRState zero = testsupport::StateWithNextDraw(0u);
    EXPECT_EQ(LFSRState::RandomFloat(zero), 0.0f);
}

TEST(LFSRState, ShuffleDerivesWithoutTouchingTheReceiver) {
    const LFSRState base(993);
    const LFSRState s0 = base.Shuffle(0);
    EXPECT_EQ(s0.lfsr32, 3308038968u);
    EXPECT_EQ(s0.lfsr31, 2052834020u);
    EXPECT_EQ(base, LFSRState(993));
    EXPECT_NE(base.Shuffle(1), s0);
    EXPECT_NE(base.Shuffle(1), base.Shuffle(2));
    // Wraps modulo 2^32 rather than overflowing at the edge of the int range.
    const LFSRState wide = base.Shuffle(0x7FFFFFFF);
    EXPECT_EQ(wide.lfsr32, 275765212u + 0x80000000u * LFSRState::POLY_MASK_32);
}

TEST(LFSRState, CopiesContinueIndependently) {
    LFSRState a(1000);
    LFSRState::Random(a);
    LFSRState b = a;
    const int fromA = LFSRState::Random(a);
    EXPECT_EQ(LFSRState::Random(b), fromA);
    EXPECT_EQ(a, b);
}

TEST(LFSRState, ToStringShowsBothRegistersUnsigned) {
    EXPECT_EQ(LFSRState(993).ToString(), "(1, 275765212)");
    EXPECT_EQ(LFSRState(-1).ToString(), "(2242133277, 513748132)");
}

}  // namespace
