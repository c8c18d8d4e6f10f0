/*
 * Stores animation tracks grouped by target path and poses an object tree from them. The setters
 * find or add a target, replace or append its track, and refresh the keyed length. A play time
 * goes through LocalTime first, and the result goes to Apply, which looks paths up again through
 * Resolve when the kept Transforms are stale and hands each target found to ApplyTarget. Kept
 * Transforms count as current only while the clip's revision, the global structure count and the
 * number of targets all match.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace vx {

namespace {

bool IsColor(TrackProperty p) {
    return p == TrackProperty::ColorR || p == TrackProperty::ColorG || p == TrackProperty::ColorB ||
           p == TrackProperty::ColorA;
}

// Index of the vector component a property writes (x, y, z or r, g, b, a).
int Channel(TrackProperty p) {
    switch (p) {
        case TrackProperty::PositionX:
        case TrackProperty::ScaleX:
        case TrackProperty::EulerX:
        case TrackProperty::ColorR:
            return 0;
        case TrackProperty::PositionY:
        case TrackProperty::ScaleY:
        case TrackProperty::EulerY:
        case TrackProperty::ColorG:
            return 1;
        case TrackProperty::PositionZ:
        case TrackProperty::ScaleZ:
        case TrackProperty::EulerZ:
        case TrackProperty::ColorB:
            return 2;
        case TrackProperty::ColorA:
            return 3;
        default:
            // Active and Float have no channel. Callers index a vector with the result, so they
            // must rule those two out first.
            return -1;
    }
}

enum class Group { Position, Scale, Euler, Other };

Group GroupOf(TrackProperty p) {
    switch (p) {
        case TrackProperty::PositionX:
        case TrackProperty::PositionY:
        case TrackProperty::PositionZ:
            return Group::Position;
        case TrackProperty::ScaleX:
        case TrackProperty::ScaleY:
        case TrackProperty::ScaleZ:
            return Group::Scale;
        case TrackProperty::EulerX:
        case TrackProperty::EulerY:
        case TrackProperty::EulerZ:
            return Group::Euler;
        // Colours, Active and Float end up here, and ApplyTarget tells them apart itself.
        default:
            return Group::Other;
    }
}

}  // namespace

std::uint64_t AnimationClip::NextRevision() {
    static std::atomic<std::uint64_t> next{0};
    // The first value handed out is 1, which leaves 0 free to mean that nothing is resolved yet.
    // The atomic increment keeps values unique across threads.
    return ++next;
}

// The revision changes only when a target is added, because kept Transforms are matched to targets
// by index. Replacing a curve leaves them valid. The returned reference lasts only until the next
// target is added, which may move the vector's storage.
AnimationClip::Target& AnimationClip::TargetFor(std::string_view path) {
    for (Target& t : m_targets)
        if (t.path == path) return t;
    m_targets.push_back(Target{std::string(path), {}, {}});
    m_revision = NextRevision();
    return m_targets.back();
}

void AnimationClip::SetCurve(std::string_view path, TrackProperty property, AnimationCurve curve) {
    // Refused before TargetFor runs, so a rejected call leaves no empty target behind.
    if (property == TrackProperty::Float) {
        Log::Warning("AnimationClip \"" + m_name +
                     "\": a float track needs a property name (SetFloatCurve); ignored.");
        return;
    }
    Target& target = TargetFor(path);
    for (CurveTrack& c : target.curves)
        if (c.property == property) {
            c.curve = std::move(curve);
            UpdateKeyedLength();
            return;
        }
    target.curves.push_back(CurveTrack{property, {}, std::move(curve)});
    UpdateKeyedLength();
}

void AnimationClip::SetFloatCurve(std::string_view path, std::string_view propertyName,
                                  AnimationCurve curve) {
    Target& target = TargetFor(path);
    // Float tracks all share one property value, so the name is compared as well; one target can
    // then hold several of them.
    for (CurveTrack& c : target.curves)
        if (c.property == TrackProperty::Float && c.floatName == propertyName) {
            c.curve = std::move(curve);
            UpdateKeyedLength();
            return;
        }
    target.curves.push_back(
        CurveTrack{TrackProperty::Float, std::string(propertyName), std::move(curve)});
    UpdateKeyedLength();
}

void AnimationClip::SetGradient(std::string_view path, Gradient gradient, float startTime,
                                float endTime) {
    Target& target = TargetFor(path);
    // A target holds at most one gradient, so a second call replaces the first.
    target.gradients.clear();
    target.gradients.push_back(GradientTrack{std::move(gradient), startTime, endTime});
    UpdateKeyedLength();
}

// Recomputed from every track, since a replacement can shorten the clip: swapping a lone 2 s curve
// for a 1 s one brings the length down to 1. Taking the larger of a gradient's two times covers
// one whose end lies before its start.
void AnimationClip::UpdateKeyedLength() {
    float end = 0;
    for (const Target& t : m_targets) {
        for (const CurveTrack& c : t.curves) end = std::max(end, c.curve.EndTime());
        for (const GradientTrack& g : t.gradients) end = std::max(end, std::max(g.start, g.end));
    }
    m_keyedLength = end;
}

std::size_t AnimationClip::TrackCount() const {
    std::size_t n = 0;
    for (const Target& t : m_targets) n += t.curves.size() + t.gradients.size();
    return n;
}

float AnimationClip::LocalTime(float playTime) const {
    const float length = Length();
    // Also keeps a zero length away from fmod below, which would return NaN.
    if (std::isnan(playTime) || playTime <= 0 || length <= 0) return 0;
    switch (m_wrap) {
        case ClipWrap::Once:
            return std::min(playTime, length);
        case ClipWrap::Loop:
            // With length 2, a play time of 5 maps to 1, and exactly 2 maps to 0, so the end of
            // the clip wraps to its start.
            return std::fmod(playTime, length);
        case ClipWrap::PingPong: {
            // A full cycle is there and back. With length 2 the cycle is 4: play time 5 gives m =
            // 1 and stays 1, while 7 gives m = 3 and folds back to 4 - 3 = 1.
            const float m = std::fmod(playTime, 2 * length);
            return m > length ? 2 * length - m : m;
        }
    }
    return 0;
}

void AnimationClip::Apply(GameObject& root, float time) const {
    // Starts with revision 0, which no clip has, so the paths are looked up on every call. Callers
    // that apply a clip each frame should keep their own targets.
    AnimationTargets targets;
    Apply(root, time, targets);
}

void AnimationClip::Resolve(GameObject& root, AnimationTargets& targets) const {
    targets.clipRevision = m_revision;
    targets.structure = GameObject::StructureCount();
    // Entry i belongs to m_targets[i]; resizing also drops entries left over from a clip with more
    // targets.
    targets.objects.resize(m_targets.size());
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        targets.objects[i] = root.transform().Find(m_targets[i].path);
}

void AnimationClip::Apply(GameObject& root, float time, AnimationTargets& targets) const {
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        // Checked before every target: a track (an Active key, a float setter) may re-parent or
        // rename what the later paths go through.
        if (targets.clipRevision != m_revision ||
            targets.structure != GameObject::StructureCount() ||
            targets.objects.size() != m_targets.size())
            Resolve(root, targets);
        const Target& target = m_targets[i];
        Transform* t = targets.objects[i];
        if (!t) {
            if (!target.warnedMissing) {
                // The flag is mutable because Apply is const. It belongs to the shared clip, so a
                // path missing under several roots is reported only for the first.
                target.warnedMissing = true;
                Log::Warning("AnimationClip \"" + m_name + "\": no object at path \"" +
                             target.path + "\" under \"" + root.Name() +
                             "\"; its tracks are skipped.");
            }
            continue;
        }
        ApplyTarget(target, t->gameObject(), time);
    }
}

// Transform channels are gathered in the loop and written once per vector afterwards. Float
// setters run at once inside the loop, so they still see the old pose; colours and the active
// state wait until the pose is written.
void AnimationClip::ApplyTarget(const Target& target, GameObject& object, float time) const {
    Transform& tr = object.transform();
    glm::vec3 pos{0}, scale{0}, euler{0};
    glm::vec4 color{0};
    bool hasPos = false, hasScale = false, hasEuler = false, hasColor = !target.gradients.empty();
    bool sawActive = false, active = false;
    bool readPos = false, readScale = false, readEuler = false;

    for (const CurveTrack& c : target.curves) {
        switch (GroupOf(c.property)) {
            case Group::Position:
                // Channels the clip does not animate keep their current value.
                if (!readPos) pos = tr.LocalPosition(), readPos = true;
                pos[Channel(c.property)] = c.curve.Evaluate(time);
                hasPos = true;
                continue;
            case Group::Scale:
                // Read only once: a second read for ScaleY would overwrite the ScaleX value
                // already evaluated, as nothing is written back until after the loop.
                if (!readScale) scale = tr.LocalScale(), readScale = true;
                scale[Channel(c.property)] = c.curve.Evaluate(time);
                hasScale = true;
                continue;
            case Group::Euler:
                if (!readEuler) euler = tr.LocalEulerAngles(), readEuler = true;
                euler[Channel(c.property)] = c.curve.Evaluate(time);
                hasEuler = true;
                continue;
            case Group::Other:
                break;
        }
        if (c.property == TrackProperty::Active) {
            sawActive = true;
            // A stepped value holds until the next key; interpolating from 0 to 1 would switch the
            // object on halfway between the keys.
            active = c.curve.EvaluateStep(time) > 0.5f;
        } else if (c.property == TrackProperty::Float) {
            // An unregistered name is skipped without a warning.
            if (const AnimatedFloats::Setter* set = AnimatedFloats::Find(c.floatName))
                (*set)(object, c.curve.Evaluate(time));
        } else if (IsColor(c.property)) {
            // Only noted here, because each colour component must start from its own current
            // colour.
            hasColor = true;
        }
    }
    if (hasPos) tr.SetLocalPosition(pos);
    if (hasScale) tr.SetLocalScale(scale);
    if (hasEuler) tr.SetLocalEulerAngles(euler);

    if (hasColor) {
        auto targets = object.GetComponents<IColorAnimatable>();
        if (targets.empty() && !target.warnedNoColor) {
            target.warnedNoColor = true;
            Log::Warning("AnimationClip \"" + m_name + "\": \"" + object.Name() +
                         "\" has no colour component to animate.");
        }
        for (IColorAnimatable* ca : targets) {
            color = ca->GetAnimatedColor();
            for (const GradientTrack& g : target.gradients) {
                const float span = g.end - g.start;
                // For a gradient from 1 to 3, time 2 gives 0.5. Times outside the range give
                // values below 0 or above 1, passed on unclamped. A span of zero or less becomes a
                // step at the end time instead of a division by zero.
                const float u = span > 0 ? (time - g.start) / span : (time >= g.end ? 1.0f : 0.0f);
                color = g.gradient.Evaluate(u);
            }
            // Runs after the gradient, which replaces all four channels, so an alpha curve can
            // fade an object while the gradient sets its rgb.
            for (const CurveTrack& c : target.curves)
                if (IsColor(c.property)) color[Channel(c.property)] = c.curve.Evaluate(time);
            ca->SetAnimatedColor(color);
        }
    }
    // Last, so a clip that hides an object still poses it first.
    if (sawActive) object.SetActive(active);
}

}  // namespace vx
