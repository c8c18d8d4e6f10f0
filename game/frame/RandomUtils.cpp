/*
 * Turns raw generator draws into ranges, points in flat and solid shapes, normal samples and
 * rotations. Overloads without a state pass the shared `_random` to their counterpart, so both
 * forms run the same arithmetic. The number and order of draws are part of every result: adding,
 * dropping or swapping one changes all later values from that state. Draws therefore go into
 * separate statements, since C++ does not fix the order in which function arguments are evaluated.
 */
#include "game/frame/RandomUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/Log.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// A draw mapped to [-1, 1], written f + f - 1 so every device rounds the same way.
float Bipolar(LFSRState& state) {
    // Drawn once and reused: calling RandomFloat twice in the sum would take two draws and give
    // another distribution. A draw of 0.25 maps to -0.5.
    const float f = LFSRState::RandomFloat(state);
    return f + f - 1.0f;
}

}  // namespace

float RandomUtils::value() {
    return LFSRState::RandomFloat(_random);
}

float RandomUtils::valueBipolar() {
    const float v = LFSRState::RandomFloat(_random);
    return v + v - 1.0f;
}

float RandomUtils::GetRandomFloat(LFSRState& state) {
    return LFSRState::RandomFloat(state);
}

int RandomUtils::GetRandomInt(LFSRState& state) {
    return LFSRState::Random(state);
}

LFSRState RandomUtils::GetRandomState(int seed) {
    return LFSRState(seed);
}

int RandomUtils::Range(LFSRState& state, int min, int max) {
    const int lo = min < max ? min : max;
    const int hi = min < max ? max : min;
    // The span is taken as uint32 so that even the widest int range neither overflows nor
    // comes out negative; it is exact for every range of ints.
    const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo);
    const auto r = static_cast<std::uint32_t>(LFSRState::Random(state));
    if (span == 0) {
        // An empty range has no value in it; the lower bound is the only safe answer (the draw
        // is still made so the stream advances as for any other range).
        vx::Log::Warning("RandomUtils.Range called with an empty range: " + std::to_string(lo));
        return lo;
    }
    // The remainder lies in [0, span - 1], which keeps the larger bound out. With bounds -3 and 2
    // the span is 5, and a draw of 13 leaves 3, giving 0. The unsigned sum wraps past 2^32 for a
    // negative lower bound and converts back to the right int.
    return static_cast<int>(static_cast<std::uint32_t>(lo) + r % span);
}

int RandomUtils::Range(int min, int max) {
    return Range(_random, min, max);
}

// Equal bounds return that bound but still take one draw. Range(state, 5, 1) has lo 1 and span 4,
// so a draw of 0.25 gives 2.
float RandomUtils::Range(LFSRState& state, float min, float max) {
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    const float span = hi - lo;
    const float f = LFSRState::RandomFloat(state);
    return lo + span * f;
}

float RandomUtils::Range(float min, float max) {
    return Range(_random, min, max);
}

// Advances two generators by one draw each. With positive bounds 2 and 5 the result lies in [-5,
// -2] or [2, 5], never between. Repeating `state` repeats the magnitude but not the sign.
float RandomUtils::RangeWithInvert(LFSRState& state, float min, float max) {
    const float m = Range(state, min, max);
    // The sign deliberately comes from the shared generator, not from `state`.
    return Range(_random, 0, 2) == 1 ? m : -m;
}

glm::vec2 RandomUtils::GetPointInsideCircle2D(LFSRState& state, float radius) {
    float x, y;
    // Rejection from the enclosing square keeps the points uniform over the disc: (0.8, 0.8) has
    // squared length 1.28 and is drawn again. Each attempt takes two draws, so how far `state`
    // advances depends on its value, about 1.27 attempts on average.
    do {
        x = Bipolar(state);
        y = Bipolar(state);
    } while (x * x + y * y > 1.0f);
    return glm::vec2(x, y) * radius;
}

// Drops the smallest component of n, so that u cannot shrink to nearly zero, and builds v as a
// cross product of n and u. For a unit n both have the same length, between about 0.816 and 1,
// which scales the discs and rings built on them; normalising here would move those points. A zero
// n gives two zero vectors.
void RandomUtils::GetOrthogonalBasisFromNormal(const glm::vec3& n, glm::vec3& u, glm::vec3& v) {
    // Copied before the outputs are written, so n may refer to the same vector as u or v.
    const float x = n.x, y = n.y, z = n.z;
    const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax < ay && ax < az) {
        u = glm::vec3(0.0f, -z, y);
        v = glm::vec3(y * y + z * z, -x * y, -x * z);
    } else if (ax >= ay && ay < az) {
        u = glm::vec3(-z, 0.0f, x);
        v = glm::vec3(-x * y, x * x + z * z, -y * z);
    } else {
        u = glm::vec3(y, -x, 0.0f);
        v = glm::vec3(-x * z, -y * z, x * x + y * y);
    }
}

glm::vec3 RandomUtils::GetPointInsideCircle(LFSRState& state, const glm::vec3& position,
                                            const glm::vec3& u, const glm::vec3& v, float radius) {
    // The lengths of u and v multiply the radius along each axis, so unequal lengths turn the disc
    // into an ellipse.
    const glm::vec2 c = GetPointInsideCircle2D(state, radius);
    return position + u * c.x + v * c.y;
}

glm::vec3 RandomUtils::GetPointInsideCircle(const glm::vec3& position, const glm::vec3& u,
                                            const glm::vec3& v, float radius) {
    return GetPointInsideCircle(_random, position, u, v, radius);
}

glm::vec3 RandomUtils::GetPointInsideCircle(LFSRState& state, const glm::vec3& position,
                                            const glm::vec3& normal, float radius) {
    glm::vec3 u, v;
    GetOrthogonalBasisFromNormal(normal, u, v);
    return GetPointInsideCircle(state, position, u, v, radius);
}

glm::vec3 RandomUtils::GetPointInsideCircle(const glm::vec3& position, const glm::vec3& normal,
                                            float radius) {
    return GetPointInsideCircle(_random, position, normal, radius);
}

glm::vec3 RandomUtils::GetPointInsideCircle(LFSRState& state, const glm::vec3& position,
                                            const glm::vec3& normal, float innerRadius,
                                            float outerRadius) {
    glm::vec3 u, v;
    GetOrthogonalBasisFromNormal(normal, u, v);
    // The angle is drawn before the distance; swapping the two would change every ring point.
    const float a = LFSRState::RandomFloat(state);
    const float larger = innerRadius < outerRadius ? outerRadius : innerRadius;
    // Ratio of the smaller to the larger radius, in [0, 1]. At least one radius must be non-zero,
    // otherwise this is 0/0.
    const float q =
        innerRadius < outerRadius ? innerRadius / outerRadius : outerRadius / innerRadius;
    const float q2 = q * q;
    // Picks the squared distance evenly, because area grows with the square of the radius. For
    // radii 1 and 2, q2 is 0.25; a draw of 0.5 gives d = 0.625 and k of about 1.58, which splits
    // the ring's area in half.
    const float d = q2 + LFSRState::RandomFloat(state) * (1.0f - q2);
    const float k = larger * std::sqrt(d);
    const float theta = kTwoPi * a;
    return position + u * (k * std::cos(theta)) + v * (k * std::sin(theta));
}

glm::vec3 RandomUtils::GetPointInsideCircle(const glm::vec3& position, const glm::vec3& normal,
                                            float innerRadius, float outerRadius) {
    return GetPointInsideCircle(_random, position, normal, innerRadius, outerRadius);
}

// Samples a strip of the same area as the hexagon in skewed coordinates, then moves the part that
// sticks out into the missing half. Nothing is rejected, so it costs exactly two draws. Draws of
// 0.5 and 0.9 give (-0.5, 1.7), which moves to (0.5, 0.7).
glm::vec2 RandomUtils::GetPointInsideHexagon2D(LFSRState& state) {
    float x = LFSRState::RandomFloat(state) - 1.0f;
    float y = 3.0f * LFSRState::RandomFloat(state) - 1.0f;
    if (y > x + 1.0f) {
        x = x + 1.0f;
        y = y - 1.0f;
    }
    // Unskews onto axes 120 degrees apart, giving a regular hexagon with corners at distance 1,
    // two of them on the x axis. The example (0.5, 0.7) becomes about (0.15, 0.606).
    return glm::vec2(x - 0.5f * y, 0.8660254f * y);
}

glm::vec3 RandomUtils::GetPointInsideHexagon(LFSRState& state, const glm::vec3& position,
                                             const glm::vec3& dirX, const glm::vec3& dirY,
                                             float radius) {
    const glm::vec2 h = GetPointInsideHexagon2D(state);
    return position + (dirX * h.x + dirY * h.y) * radius;
}

glm::vec3 RandomUtils::GetPointInsideHexagon(const glm::vec3& position, const glm::vec3& dirX,
                                             const glm::vec3& dirY, float radius) {
    return GetPointInsideHexagon(_random, position, dirX, dirY, radius);
}

glm::vec3 RandomUtils::GetPointOnSphere(LFSRState& state, float radius) {
    const float a = LFSRState::RandomFloat(state);
    // Equal slices of height cover equal areas of a sphere, so an even z gives an even spread. A z
    // of 0.6 leaves a circle of radius 0.8.
    const float z = Bipolar(state);
    const float s = std::sqrt(1.0f - z * z);
    const float theta = (a * kPi) * 2.0f;
    return glm::vec3(s * std::sin(theta), s * std::cos(theta), z) * radius;
}

glm::vec3 RandomUtils::GetPointOnSphere(float radius) {
    return GetPointOnSphere(_random, radius);
}

glm::vec3 RandomUtils::GetPointOnHemisphere(LFSRState& state, const glm::vec3& dir, float radius) {
    const glm::vec3 p = GetPointOnSphere(state, radius);
    // Mirroring through the centre keeps the spread even and needs no further draw. Only the
    // direction of `dir` matters, not its length.
    return glm::dot(p, dir) >= 0.0f ? p : -p;
}

glm::vec3 RandomUtils::GetPointOnHemisphere(const glm::vec3& dir, float radius) {
    return GetPointOnHemisphere(_random, dir, radius);
}

glm::vec3 RandomUtils::GetPointInCube(LFSRState& state, const glm::vec3& extent) {
    // Three draws in the order x, y, z.
    const float a = LFSRState::RandomFloat(state);
    const float b = LFSRState::RandomFloat(state);
    const float c = LFSRState::RandomFloat(state);
    // `extent` is half the edge length on each axis: with extent.x = 4, a draw of 0.25 gives -2.
    return glm::vec3(extent.x * (2.0f * a - 1.0f), extent.y * (2.0f * b - 1.0f),
                     extent.z * (2.0f * c - 1.0f));
}

glm::vec3 RandomUtils::GetPointInCube(const glm::vec3& extent) {
    return GetPointInCube(_random, extent);
}

glm::vec3 RandomUtils::GetPointInsideSphere(LFSRState& state, float radius) {
    glm::vec3 p;
    // Three draws per attempt and about 1.9 attempts on average. (0.6, 0.6, 0.6) has squared
    // length 1.08 and is redrawn.
    do {
        p = GetPointInCube(state, glm::vec3(1.0f));
    } while (glm::dot(p, p) >= 1.0f);
    return p * radius;
}

glm::vec3 RandomUtils::GetPointInsideSphere(float radius) {
    return GetPointInsideSphere(_random, radius);
}

float RandomUtils::GetNormalDistribution(LFSRState& state, float mean, float deviation) {
    const float a = LFSRState::RandomFloat(state);
    float b = LFSRState::RandomFloat(state);
    // ln 0 is infinite and a normal sample never is: a draw of exactly 0 is taken as the
    // smallest positive float, which gives the far tail (about 13 deviations) instead.
    if (b == 0.0f) b = std::numeric_limits<float>::min();
    // The Box-Muller transform, using only its cosine half, so every sample costs two draws. With
    // mean 10 and deviation 3, a = 0 and b = 0.1353 give a root of about 2 and a result of about
    // 16.
    return std::cos(kTwoPi * a) * std::sqrt(-2.0f * std::log(b)) * deviation + mean;
}

float RandomUtils::GetNormalDistribution(float mean, float deviation) {
    return GetNormalDistribution(_random, mean, deviation);
}

glm::quat RandomUtils::GetRandomRotation(LFSRState& state) {
    const float a = LFSRState::RandomFloat(state);
    const float b = LFSRState::RandomFloat(state);
    const float c = LFSRState::RandomFloat(state);
    // s² + t² = 1 makes the quaternion unit length without normalising: a = 0.36 gives s = 0.8 and
    // t = 0.6.
    const float s = std::sqrt(1.0f - a);
    const float t = std::sqrt(a);
    const float theta1 = (b + b) * kPi;
    const float theta2 = (c + c) * kPi;
    // glm's constructor takes w first.
    return glm::quat(t * std::cos(theta2), s * std::sin(theta1), s * std::cos(theta1),
                     t * std::sin(theta2));
}

glm::quat RandomUtils::GetRandomRotation() {
    return GetRandomRotation(_random);
}
