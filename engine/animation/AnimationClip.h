#pragma once
// A named animation: curves and gradients that drive properties of an object and of its
// descendants, addressed by a path of names relative to the animated object ("" is the object
// itself, "Panel/Title" a grandchild). Clips are shared assets: many players may hold one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"

namespace vx {

class GameObject;
class Transform;
class AnimationClip;

// The objects a clip's targets name under one root, kept by whoever applies the clip every frame
// so paths are looked up only after the hierarchy changed (GameObject::StructureCount) or another
// clip, or a clip with new targets, is applied through it.
struct AnimationTargets {
    std::uint64_t clipRevision = 0;  // 0: nothing resolved yet
    std::uint64_t structure = 0;
    std::vector<Transform*> objects;  // one per target, null where nothing is at the path
};

enum class TrackProperty {
    // Local position, scale and Euler angles (degrees), one channel each.
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    EulerX,
    EulerY,
    EulerZ,
    // On when the value is above 0.5; keys hold until the next (steps).
    Active,
    // Through the IColorAnimatable components of the target.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    // A named setter of AnimatedFloats.
    Float,
};

// Once ends at the last frame and stays there; Loop and PingPong repeat until stopped.
enum class ClipWrap { Once, Loop, PingPong };

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "") : m_name(std::move(name)) {}
    static std::shared_ptr<AnimationClip> Create(std::string name) {
        return std::make_shared<AnimationClip>(std::move(name));
    }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // A track for one property of the object at path; a second call for the same path and
    // property replaces the first. Use SetFloatCurve for TrackProperty::Float.
    void SetCurve(std::string_view path, TrackProperty property, AnimationCurve curve);
    void SetFloatCurve(std::string_view path, std::string_view propertyName, AnimationCurve curve);
    // The colour of the object at path follows the gradient from startTime (its 0) to endTime
    // (its 1). Channel curves of the same path are applied after it and win.
    void SetGradient(std::string_view path, Gradient gradient, float startTime, float endTime);
    void Clear() {
        m_targets.clear();
        m_revision = NextRevision();
        m_keyedLength = 0;
    }

    // The end of the latest key or gradient unless set explicitly (a negative value unsets).
    float Length() const { return m_length >= 0 ? m_length : m_keyedLength; }
    void SetLength(float seconds) { m_length = seconds; }
    ClipWrap Wrap() const { return m_wrap; }
    void SetWrap(ClipWrap wrap) { m_wrap = wrap; }

    // The time within the clip that a play time maps to by the wrap mode.
    float LocalTime(float playTime) const;
    // Poses root and its descendants as the clip is at time (already local, see LocalTime).
    // A missing target or a colour track on an object without a colour is logged once per clip
    // and path, and skipped.
    void Apply(GameObject& root, float time) const;
    // The same, finding the targets through the objects kept in targets while they are current.
    void Apply(GameObject& root, float time, AnimationTargets& targets) const;

    std::size_t TrackCount() const;

  private:
    struct CurveTrack {
        TrackProperty property;
        std::string floatName;
        AnimationCurve curve;
    };
    struct GradientTrack {
        Gradient gradient;
        float start;
        float end;
    };
    struct Target {
        std::string path;
        std::vector<CurveTrack> curves;
        std::vector<GradientTrack> gradients;
        mutable bool warnedMissing = false;
        mutable bool warnedNoColor = false;
    };
    Target& TargetFor(std::string_view path);
    void ApplyTarget(const Target& target, GameObject& object, float time) const;

    void Resolve(GameObject& root, AnimationTargets& targets) const;

    std::string m_name;
    std::vector<Target> m_targets;
    // Unique among all clips and renewed when targets are added or cleared, so kept targets never
    // match a different clip that took a freed clip's address.
    static std::uint64_t NextRevision();
    std::uint64_t m_revision = NextRevision();
    float m_length = -1;
    float m_keyedLength = 0;  // the end of the latest key or gradient, kept as tracks are set
    void UpdateKeyedLength();
    ClipWrap m_wrap = ClipWrap::Once;
};

}  // namespace vx
