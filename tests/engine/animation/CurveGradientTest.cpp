#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/platform/Log.h"

using namespace vx;

namespace {

AnimationCurve Keys(std::initializer_list<Keyframe> keys) {
    return AnimationCurve(keys);
}

AnimationCurve Wrapped(AnimationCurve c, CurveWrap w) {
    c.SetWrap(w);
    return c;
}

const float kInf = std::numeric_limits<float>::infinity();

}  // namespace

TEST(AnimationCurve, EvaluatesKeysTangentsAndClamping) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t;
        float expected;
    };
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    const Case cases[] = {
        {"empty curve", AnimationCurve(), 5, 0},
        {"single key everywhere", Keys({{2, 7}}), -100, 7},
        {"linear midpoint", line, 2, 15},
        {"linear quarter", line, 1.5f, 12.5f},
        {"clamped before first key", line, -5, 10},
        {"clamped after last key", line, 99, 20},
        {"exactly on the last key", line, 3, 20},
        // Flat tangents: the Hermite basis alone, 3s^2 - 2s^3 at s = 0.25.
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Out-tangent 2 over a unit segment adds 2 * (s^3 - 2s^2 + s) = 0.25 at s = 0.5.
        {"tangent bulge", Keys({{0, 0, 0, 2}, {1, 0, 0, 0}}), 0.5f, 0.25f},
        // Tangents are per second: over a 2 s segment the same slope doubles the bulge.
        {"tangent scales with segment", Keys({{0, 0, 0, 2}, {2, 0, 0, 0}}), 1, 0.5f},
        {"three keys, second segment", Keys({{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 3, 2, 2}}), 1.5f,
         1.875f},
        {"infinite tangent is a step", Keys({{0, 4, 0, kInf}, {1, 9, 0, 0}}), 0.99f, 4},
        {"constant", AnimationCurve::Constant(0, 5, 3), 2.5f, 3},
        {"loop after the end", Wrapped(AnimationCurve::Linear(0, 0, 2, 2), CurveWrap::Loop), 5, 1},
        {"loop before the start", Wrapped(AnimationCurve::Linear(0, 0, 2, 2), CurveWrap::Loop),
         -0.5f, 1.5f},
        {"ping-pong comes back", Wrapped(AnimationCurve::Linear(0, 0, 2, 2), CurveWrap::PingPong),
         3.5f, 0.5f},
        {"NaN time reads the first key", line, std::nanf(""), 10},
        {"infinite time clamps even when looping",
         Wrapped(AnimationCurve::Linear(0, 0, 2, 2), CurveWrap::Loop), kInf, 2},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, AddKeyKeepsOrderReplacesSameTimeAndRejectsNaN) {
    Log::SetConsole(false);  // the rejected keys are logged
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 15), 1);  // same time replaces
    EXPECT_EQ(c.AddKey(std::nanf(""), 1), -1);
    EXPECT_EQ(c.AddKey(3, std::nanf("")), -1);
    Log::SetConsole(true);
    ASSERT_EQ(c.Length(), 3u);
    EXPECT_FLOAT_EQ(c.Keys()[1].value, 15);
    EXPECT_FLOAT_EQ(c.StartTime(), 0);
    EXPECT_FLOAT_EQ(c.EndTime(), 2);

    // Steps read the last key at or before the time, whatever the tangents say.
    EXPECT_FLOAT_EQ(c.EvaluateStep(-1), 0);
    EXPECT_FLOAT_EQ(c.EvaluateStep(0.99f), 0);
    EXPECT_FLOAT_EQ(c.EvaluateStep(1), 15);
    EXPECT_FLOAT_EQ(c.EvaluateStep(7), 20);
}

TEST(Gradient, BlendsColourAndAlphaKeysIndependently) {
    // Colour keys out of order on purpose; alpha keys at other times than the colour keys.
    Gradient g({{glm::vec3(0, 0, 1), 1.0f}, {glm::vec3(1, 0, 0), 0.0f}, {glm::vec3(0, 1, 0), 0.5f}},
               {{1.0f, 0.2f}, {0.0f, 0.6f}});
    struct Case {
        float t;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},  // clamped to t = 0; alpha before its first key
        {0.25f, {0.5f, 0.5f, 0, 0.875f}},
        {0.5f, {0, 1, 0, 0.25f}},
        {0.75f, {0, 0.5f, 0.5f, 0}},  // alpha after its last key
        {2.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec4 v = g.Evaluate(c.t);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << "t=" << c.t << " ch" << i;
    }

    g.SetMode(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.3f), glm::vec4(0, 1, 0, 0));  // the next key's value holds
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0, 1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.51f), glm::vec4(0, 0, 1, 0));

    EXPECT_EQ(Gradient().Evaluate(0.4f), glm::vec4(1));  // no keys: opaque white
    const glm::vec4 mid = Gradient::TwoColors({0, 0, 0, 0}, {1, 1, 1, 1}).Evaluate(0.5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
}
