/*
 * Exercises the random helpers built on LFSRState, both those that take a caller's state and those
 * that use the shared generator. Most tests run two states from one seed side by side: one goes
 * through the helper, the other through plain draws or an equivalent call. Equal results show the
 * formula, and equal final states show how many draws were consumed. The geometric and normal
 * samples are checked by their bounds or statistics instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/frame/RandomUtils.h"
#include "tests/game/support/CraftedState.h"
#include "tests/game/support/LogCapture.h"

namespace {

// Every test starts the shared generator afresh, so their order does not matter.
class RandomUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { RandomUtils::_random = LFSRState(1234567); }
};

// The result is the lower bound plus the draw modulo the width, with the bounds put in order
// first. For 5..2 the width is 3, 2118137620 mod 3 is 1, and 2 + 1 gives 3; for -10..10 the
// remainder by 20 is 0, which leaves -10.
TEST_F(RandomUtilsTest, IntRangeIsRemainderOfOneDraw) {
    struct Case {
        int min, max, expected;
    };
    // First draw of seed 993 is 2118137620.
    const Case cases[] = {{0, 100, 20}, {100, 0, 20}, {-10, 10, -10},
                          {5, 2, 3},    {2, 5, 3},    {7, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        LFSRState s(993);
        EXPECT_EQ(RandomUtils::Range(s, c.min, c.max), c.expected);
        // Exactly one draw may be used, or every later value of a seeded stream would shift.
        LFSRState once(993);
        LFSRState::Random(once);
        EXPECT_EQ(s, once);
    }
}

TEST_F(RandomUtilsTest, InvertedRangesMatchOrderedOnes) {
    LFSRState a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = RandomUtils::Range(a, 5, 2);
        EXPECT_EQ(v, RandomUtils::Range(b, 2, 5));
        seen.insert(v);
    }
    // The upper bound 5 is excluded whichever way round the bounds are given.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

    LFSRState c(42), d(42);
    for (int i = 0; i < 50; ++i) {
        const float v = RandomUtils::Range(c, 3.0f, -1.0f);
        EXPECT_EQ(v, RandomUtils::Range(d, -1.0f, 3.0f));
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 3.0f);
    }
}

// The largest draw scales to exactly 1.0 in float, so 2 + 1 * 5 gives 7: unlike the integer form,
// the float form includes its upper bound.
TEST_F(RandomUtilsTest, FloatRangeReachesItsUpperBound) {
    LFSRState s = testsupport::StateWithNextDraw(0x7FFFFFFFu);
    EXPECT_EQ(RandomUtils::Range(s, 2.0f, 7.0f), 7.0f);
}

TEST_F(RandomUtilsTest, WidestIntRangeStaysInside) {
    LFSRState s(7);
    for (int i = 0; i < 100; ++i) {
        // The width here is 2^32 - 1, which does not fit in an int, so a plain signed subtraction
        // would overflow.
        const int v = RandomUtils::Range(s, INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

// A width of zero would mean a remainder by zero, so this case has to return the bound before
// dividing, and it logs one line.
TEST_F(RandomUtilsTest, EmptyIntRangeGivesItsBoundWithAWarning) {
    testsupport::LogCapture log;
    LFSRState s(993);
    EXPECT_EQ(RandomUtils::Range(s, 3, 3), 3);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(RandomUtilsTest, SharedFormsDrawFromTheSharedGenerator) {
    // The copy must be taken before the first shared call and then follow in the same order, call
    // for call; the last check fails if any pair used a different number of draws.
    LFSRState copy = RandomUtils::_random;
    EXPECT_EQ(RandomUtils::Range(0, 1000), RandomUtils::Range(copy, 0, 1000));
    EXPECT_EQ(RandomUtils::value(), LFSRState::RandomFloat(copy));
    const float f = LFSRState::RandomFloat(copy);
    EXPECT_EQ(RandomUtils::valueBipolar(), f + f - 1.0f);
    EXPECT_EQ(RandomUtils::GetPointOnSphere(2.0f), RandomUtils::GetPointOnSphere(copy, 2.0f));
    EXPECT_EQ(RandomUtils::GetRandomRotation(), RandomUtils::GetRandomRotation(copy));
    EXPECT_EQ(RandomUtils::_random, copy);
}

TEST_F(RandomUtilsTest, RangeWithInvertTakesOnlyItsSignFromTheSharedGenerator) {
    std::set<bool> signs;
    for (int i = 0; i < 40; ++i) {
        // Both states restart at 11 on each pass, so the magnitude stays the same and only the
        // shared generator can change the sign.
        LFSRState a(11), b(11);
        LFSRState shared = RandomUtils::_random;
        const float m = RandomUtils::RangeWithInvert(a, 2.0f, 5.0f);
        EXPECT_EQ(std::fabs(m), RandomUtils::Range(b, 2.0f, 5.0f));
        EXPECT_EQ(a, b);  // one draw from the caller's state
        // A shared draw of 1 out of {0, 1} means positive, 0 means negative.
        const bool positive = RandomUtils::Range(shared, 0, 2) == 1;
        EXPECT_EQ(RandomUtils::_random, shared);  // and one from the shared one
        EXPECT_EQ(m > 0, positive);
        signs.insert(positive);
    }
    EXPECT_EQ(signs.size(), 2u);
}

TEST_F(RandomUtilsTest, OrthogonalBasisIsPerpendicular) {
    // The axis directions matter: a basis made by crossing with a fixed axis collapses when the
    // normal is parallel to it. Most of the others are not unit length.
    const glm::vec3 normals[] = {{1, 0, 0},  {0, 1, 0},     {0, 0, 1},    {1, 1, 1},
                                 {-3, 2, 1}, {0.1f, 5, -2}, {2, 2, 0.5f}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        SCOPED_TRACE(testing::Message() << n.x << "," << n.y << "," << n.z);
        glm::vec3 u, v;
        RandomUtils::GetOrthogonalBasisFromNormal(n, u, v);
        EXPECT_NEAR(glm::dot(u, n), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(v, n), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(u, v), 0.0f, 1e-5f);
        // A zero vector would pass all three dot checks, so the lengths are tested too; they need
        // not be 1.
        EXPECT_GT(glm::length(u), 0.0f);
        EXPECT_GT(glm::length(v), 0.0f);
    }
}

TEST_F(RandomUtilsTest, GeometricSamplesStayInTheirShapes) {
    LFSRState s(993);
    const glm::vec3 centre(1, 2, 3);
    const glm::vec3 normal = glm::normalize(glm::vec3(0, 0, 1));
    for (int i = 0; i < 300; ++i) {
        EXPECT_LE(glm::length(RandomUtils::GetPointInsideCircle2D(s, 2.0f)), 2.0f + 1e-5f);

        const glm::vec3 disc = RandomUtils::GetPointInsideCircle(s, centre, normal, 4.0f);
        // With the normal along z, the whole disc lies in the plane z = 3.
        EXPECT_NEAR(disc.z, centre.z, 1e-4f);
        EXPECT_LE(glm::distance(disc, centre), 4.0f + 1e-4f);

        // Either order of the radii gives the same ring.
        for (auto [inner, outer] : {std::pair{2.0f, 5.0f}, std::pair{5.0f, 2.0f}}) {
            const glm::vec3 ring =
                RandomUtils::GetPointInsideCircle(s, centre, normal, inner, outer);
            const float d = glm::distance(ring, centre);
            EXPECT_GE(d, 2.0f - 1e-4f);
            EXPECT_LE(d, 5.0f + 1e-4f);
        }

        const glm::vec2 h = RandomUtils::GetPointInsideHexagon2D(s);
        // A unit hexagon with two vertices on the x axis: |y| <= sqrt(3)/2 and the slanted sides.
        EXPECT_LE(std::fabs(h.y), 0.8660254f + 1e-5f);
        // The slanted side passes through the vertices (1, 0) and (0.5, 0.866); both give 0.866 on
        // the left, the limit itself.
        EXPECT_LE(std::fabs(h.x) * 0.8660254f + std::fabs(h.y) * 0.5f, 0.8660254f + 1e-5f);

        EXPECT_NEAR(glm::length(RandomUtils::GetPointOnSphere(s, 3.0f)), 3.0f, 1e-4f);
        const glm::vec3 dir(0, 1, 0);
        EXPECT_GE(glm::dot(RandomUtils::GetPointOnHemisphere(s, dir, 3.0f), dir), 0.0f);
        EXPECT_LT(glm::length(RandomUtils::GetPointInsideSphere(s, 2.0f)), 2.0f);

        // The vector holds half extents: 2 for y allows -2 to 2, not a cube 2 high.
        const glm::vec3 cube = RandomUtils::GetPointInCube(s, glm::vec3(1, 2, 3));
        EXPECT_LE(std::fabs(cube.x), 1.0f);
        EXPECT_LE(std::fabs(cube.y), 2.0f);
        EXPECT_LE(std::fabs(cube.z), 3.0f);

        EXPECT_NEAR(glm::length(RandomUtils::GetRandomRotation(s)), 1.0f, 1e-5f);
    }
}

TEST_F(RandomUtilsTest, CubeDrawsXThenYThenZ) {
    LFSRState s(993), t(993);
    const glm::vec3 p = RandomUtils::GetPointInCube(s, glm::vec3(1.0f));
    // Declarators in one declaration are evaluated left to right, which fixes the draw order; as
    // arguments of a single function call the three draws would have no set order.
    const float a = LFSRState::RandomFloat(t), b = LFSRState::RandomFloat(t),
                c = LFSRState::RandomFloat(t);
    EXPECT_EQ(p, glm::vec3(2 * a - 1, 2 * b - 1, 2 * c - 1));
}

TEST_F(RandomUtilsTest, NormalDistributionStaysFiniteOnAZeroDraw) {
    // A zero here would reach the logarithm of the Box-Muller formula and give infinity; the
    // result must instead stay within 14 deviations, 28 either side of the mean.
    LFSRState s = testsupport::StateWithSecondDraw(0u);
    const float v = RandomUtils::GetNormalDistribution(s, 10.0f, 2.0f);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_LT(std::fabs(v - 10.0f), 2.0f * 14.0f);

    // Otherwise one Box-Muller sample: about the mean, spread by the deviation.
    LFSRState r(5);
    double sum = 0, sq = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const double x = RandomUtils::GetNormalDistribution(r, 10.0f, 2.0f);
        sum += x;
        sq += x * x;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 10.0, 0.15);
    // The deviation comes from the mean square less the squared mean, ideally 104 - 100 = 4, whose
    // root is 2. With 4000 samples the mean's standard error is about 0.03, well under the 0.15
    // allowed.
    EXPECT_NEAR(std::sqrt(sq / n - mean * mean), 2.0, 0.15);
}

}  // namespace
