#pragma once
// A float over time defined by keyframes with tangents, evaluated as a cubic Hermite between keys.
// Used for designer-tuned settings (force curves, ease curves) and for the tracks of clips.

#include <cstddef>
#include <vector>

namespace vx {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) leaving the previous key / arriving at this one. An infinite
    // tangent makes the segment a step: the earlier key's value holds until the later key.
    float inTangent = 0;
    float outTangent = 0;
};

// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, an S in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts a key in time order; a key at the same time as an existing one replaces it.
    // Returns the key's index, or -1 if the key was rejected (a time or value that is not finite).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value, float inTangent = 0, float outTangent = 0);
    void RemoveKey(std::size_t index);
    void Clear() { m_keys.clear(); }

    // 0 with no keys; the only key's value with one key.
    float Evaluate(float time) const;
    // The value of the last key at or before time (the first key's before it): for on/off tracks.
    float EvaluateStep(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    std::size_t Length() const { return m_keys.size(); }
    bool Empty() const { return m_keys.empty(); }
    float StartTime() const { return m_keys.empty() ? 0 : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

    CurveWrap PreWrap() const { return m_preWrap; }
    CurveWrap PostWrap() const { return m_postWrap; }
    void SetPreWrap(CurveWrap w) { m_preWrap = w; }
    void SetPostWrap(CurveWrap w) { m_postWrap = w; }
    void SetWrap(CurveWrap w) { m_preWrap = m_postWrap = w; }

  private:
    // Maps a time outside the key range into it by the wrap modes (or clamps it).
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    CurveWrap m_preWrap = CurveWrap::Clamp;
    CurveWrap m_postWrap = CurveWrap::Clamp;
};

}  // namespace vx
