#pragma once
// A tiny keyed list sampled by linear interpolation: size over a particle's life, a trail's width
// from head to tail, and so on. Keys are (t, value) with t usually in [0, 1]; an empty list
// samples as the fallback given to Evaluate.

#include <algorithm>
#include <glm/glm.hpp>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vx {

template <class T>
class KeyList {
public:
    struct Key {
        float t;
        T value;
    };

    KeyList() = default;
    KeyList(std::initializer_list<Key> keys) : m_keys(keys) { Sort(); }

    void Add(float t, const T& value) {
        m_keys.push_back({t, value});
        Sort();
    }
    void Clear() { m_keys.clear(); }
    bool Empty() const { return m_keys.empty(); }
    const std::vector<Key>& Keys() const { return m_keys; }

    T Evaluate(float t, const T& fallback) const {
        if (m_keys.empty()) return fallback;
        if (t <= m_keys.front().t) return m_keys.front().value;
        if (t >= m_keys.back().t) return m_keys.back().value;
        auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                   [](float v, const Key& k) { return v < k.t; });
        auto lo = hi - 1;
        const float span = hi->t - lo->t;
        const float f = span > 0 ? (t - lo->t) / span : 0.0f;
        return lo->value + (hi->value - lo->value) * f;
    }

private:
    void Sort() {
        std::stable_sort(m_keys.begin(), m_keys.end(),
                         [](const Key& a, const Key& b) { return a.t < b.t; });
    }
    std::vector<Key> m_keys;
};

using FloatKeys = KeyList<float>;
using ColorKeys = KeyList<glm::vec4>;

}  // namespace vx
