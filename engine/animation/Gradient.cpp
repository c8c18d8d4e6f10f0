/*
 * Evaluates colour and alpha as two separate key tracks and joins them into one vec4. SetKeys
 * clamps and sorts the keys, which the binary search in Sample depends on. Evaluate clamps its
 * time the same way, then runs Sample once per track with the shared mode.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

float Clamp01(float t) {
    // NaN needs its own case: std::clamp would pass it through, and a NaN key time would break the
    // ordering the sort needs.
    return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
}

// Shared by colour and alpha keys: both have .time and a value read by get().
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The two returns above leave t strictly between the first and last times, so hi has a key
    // before it.
    auto hi = std::lower_bound(keys.begin(), keys.end(), t,
                               [](const Key& k, float v) { return k.time < v; });
    // In Fixed mode, keys at 0, 0.5 and 1 give the 0.5 key's value for t = 0.3.
    if (mode == GradientMode::Fixed || hi->time == t) return get(*hi);
    const Key& a = *(hi - 1);
    const float span = hi->time - a.time;
    const float s = span > 0 ? (t - a.time) / span : 1.0f;
    return get(a) + (get(*hi) - get(a)) * s;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode mode)
    : m_mode(mode) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::TwoColors(const glm::vec4& a, const glm::vec4& b) {
    return Gradient({{glm::vec3(a), 0.0f}, {glm::vec3(b), 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Clamped before sorting, so keys at 1.5 and 1.2 both land on 1 and keep their given order.
    for (auto& k : colors) k.time = Clamp01(k.time);
    for (auto& k : alphas) k.time = Clamp01(k.time);
    // Stable, so two keys at one time keep the order they were given (a hard edge).
    std::stable_sort(colors.begin(), colors.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    m_colors = std::move(colors);
    m_alphas = std::move(alphas);
}

glm::vec4 Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    const glm::vec3 rgb = Sample(m_colors, t, m_mode, glm::vec3(1),
                                 [](const GradientColorKey& k) { return k.color; });
    const float a =
        Sample(m_alphas, t, m_mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return glm::vec4(rgb, a);
}

}  // namespace vx
