/*
 * Stores keyframes and turns a time into a value. AddKey keeps the keys sorted with no two at the
 * same time, and both evaluators rely on that order for their binary searches. A query is first
 * folded into the key range by WrapTime, using the wrap mode of the side it falls on. Evaluate
 * then blends the two surrounding keys, while EvaluateStep takes the earlier one.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace vx {

namespace {

bool Finite(float f) {
    return std::isfinite(f);
}

// Where t falls in [start, start + span) or mirrored back and forth for ping-pong.
float WrapInto(float t, float start, float span, CurveWrap mode) {
    const double rel = double(t) - start;
    if (mode == CurveWrap::Loop) {
        // fmod keeps the sign of rel, so a time before start needs one span added: over [0, 2],
        // -0.5 gives -0.5, then 1.5.
        double m = std::fmod(rel, double(span));
        if (m < 0) m += span;
        return float(start + m);
    }
    double m = std::fmod(rel, 2.0 * span);
    if (m < 0) m += 2.0 * span;
    // The second half of the double-length period runs backwards: with start 1 and span 2, time 4
    // gives m = 3, folded to 1, so the result is 2.
    if (m > span) m = 2.0 * span - m;
    return float(start + m);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // Input may be unsorted; of several keys at one time the last given wins.
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    if (t1 == t0) {
        c.AddKey(t0, v1);
        return c;
    }
    // With both tangents equal to the chord's slope, the cubic reduces to a straight line.
    const float slope = (v1 - v0) / (t1 - t0);
    c.AddKey(t0, v0, slope, slope);
    c.AddKey(t1, v1, slope, slope);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    // The default tangents of 0 make both ends flat.
    c.AddKey(t0, v0);
    c.AddKey(t1, v1);
    return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve c;
    c.AddKey(t0, value);
    c.AddKey(t1, value);
    return c;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Tangents may be infinite (steps) but never NaN; times and values must be finite.
    if (!Finite(key.time) || !Finite(key.value) || std::isnan(key.inTangent) ||
        std::isnan(key.outTangent)) {
        Log::Warning("AnimationCurve: ignored a key with a time or value that is not a number.");
        return -1;
    }
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) {
        *it = key;
    } else {
        // Inserting may reallocate, so the iterator is taken anew for the index below. Indices of
        // later keys shift up by one.
        it = m_keys.insert(it, key);
    }
    return int(it - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value, float inTangent, float outTangent) {
    return AddKey(Keyframe{time, value, inTangent, outTangent});
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index < m_keys.size()) m_keys.erase(m_keys.begin() + std::ptrdiff_t(index));
}

// Needs at least one key; both callers return early on an empty curve.
float AnimationCurve::WrapTime(float time) const {
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    const float span = end - start;
    if (std::isnan(time)) return start;
    if (time < start) {
        // An infinite time has no remainder and a zero span no period, so both clamp whatever the
        // mode.
        if (m_preWrap == CurveWrap::Clamp || span <= 0 || !Finite(time)) return start;
        return WrapInto(time, start, span, m_preWrap);
    }
    // Strict, so a looping curve still gives its last key's value exactly at the end.
    if (time > end) {
        if (m_postWrap == CurveWrap::Clamp || span <= 0 || !Finite(time)) return end;
        return WrapInto(time, start, span, m_postWrap);
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (m_keys.size() == 1) return m_keys.front().value;
    const float t = WrapTime(time);
    // First key strictly after t; the segment is [hi - 1, hi].
    auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    if (hi == m_keys.begin()) return m_keys.front().value;
    // Reached when t is exactly the last key's time, as no key lies after it.
    if (hi == m_keys.end()) return m_keys.back().value;
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    // Must come before the blend: at s = 0 an infinite tangent would be multiplied by 0 and give
    // NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Above 0, because key times are unique.
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis; tangents are per second, so they are scaled by the segment length.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::EvaluateStep(float time) const {
    if (m_keys.empty()) return 0;
    const float t = WrapTime(time);
    auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    if (hi == m_keys.begin()) return m_keys.front().value;
    // A time equal to a key's already takes that key, and past the last key hi is the end, so this
    // is the last one.
    return (hi - 1)->value;
}

}  // namespace vx
