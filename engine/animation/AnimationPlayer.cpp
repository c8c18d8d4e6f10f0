#include "engine/animation/AnimationPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace vx {

namespace {
// Frame times are sums of floats: a clip of 0.5 s at 1/60 s per frame must end after 30 frames
// even when the sum lands a hair below 0.5.
constexpr double kEndSlack = 1e-5;
}  // namespace

int AnimationPlayer::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].name == name) return int(i);
    return -1;
}

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::Warning("AnimationPlayer on \"" + gameObject().Name() + "\": ignored an empty clip.");
        return;
    }
    std::string name = clip->Name();
    AddClip(std::move(clip), std::move(name));
}

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) {
        Log::Warning("AnimationPlayer on \"" + gameObject().Name() +
                     "\": ignored an empty clip \"" + name + "\".");
        return;
    }
    if (m_defaultClip.empty()) m_defaultClip = name;
    const int i = IndexOf(name);
    if (i >= 0) {
        // A clip playing under this name goes on with the replacement from the same time (and
        // the replacement may end).
        if (i == m_playing) Wake();
        m_clips[std::size_t(i)].clip = std::move(clip);
        return;
    }
    m_clips.push_back(Entry{std::move(name), std::move(clip)});
}

void AnimationPlayer::RemoveClip(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) return;
    Wake();
    if (m_playing == i)
        m_playing = -1;
    else if (m_playing > i)
        --m_playing;
    m_clips.erase(m_clips.begin() + i);
}

const AnimationClip* AnimationPlayer::GetClip(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : m_clips[std::size_t(i)].clip.get();
}

bool AnimationPlayer::Play(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Warning("AnimationPlayer on \"" + gameObject().Name() + "\": no clip named \"" +
                     std::string(name) + "\" to play.");
        return false;
    }
    const AnimationClip& clip = *m_clips[std::size_t(i)].clip;
    Wake();
    m_time = 0;
    m_startFrame = Time::FrameCount();
    // Posed now, so the frame that starts a clip already shows its first frame.
    PoseAsPlayed(clip, 0);
    // A once-clip with nothing to play is over as soon as it is posed.
    m_playing = (clip.Length() <= 0) ? -1 : i;
    if (m_playing >= 0) RejoinUpdate();
    return true;
}

bool AnimationPlayer::Play() {
    if (m_defaultClip.empty()) {
        Log::Warning("AnimationPlayer on \"" + gameObject().Name() +
                     "\": no default clip to play.");
        return false;
    }
    return Play(m_defaultClip);
}

void AnimationPlayer::Stop() {
    Wake();
    m_playing = -1;
}

void AnimationPlayer::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    return m_playing >= 0 && m_clips[std::size_t(m_playing)].name == name;
}

std::string_view AnimationPlayer::PlayingClip() const {
    return m_playing >= 0 ? std::string_view(m_clips[std::size_t(m_playing)].name)
                          : std::string_view();
}

bool AnimationPlayer::Sample(std::string_view name, float time) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Warning("AnimationPlayer on \"" + gameObject().Name() + "\": no clip named \"" +
                     std::string(name) + "\" to sample.");
        return false;
    }
    ApplyAt(*m_clips[std::size_t(i)].clip, time);
    return true;
}

void AnimationPlayer::SetSpeed(float speed) {
    if (!(speed >= 0)) {
        Log::Warning("AnimationPlayer on \"" + gameObject().Name() +
                     "\": a speed below 0 is not supported; using 0.");
        speed = 0;
    }
    Wake();
    m_speed = speed;
}

void AnimationPlayer::ApplyAt(const AnimationClip& clip, double time) {
    clip.Apply(gameObject(), clip.LocalTime(float(time)), m_targets);
}

AnimationPlayer::~AnimationPlayer() { Unlist(); }

void AnimationPlayer::SetDecorative(bool on) {
    if (!on) Wake();
    m_decorative = on;
}

void AnimationPlayer::SetSkipDecorativePoses(bool skip) {
    s_skipDecorativePoses = skip;
    if (skip) return;
    // Drawn again: every resting player poses as it plays from the next frame on.
    const std::vector<AnimationPlayer*> resting = s_resting;
    for (AnimationPlayer* p : resting) p->Wake();
}

void AnimationPlayer::OnEnable() {
    if (m_playAutomatically && !m_defaultClip.empty()) Play();
}

void AnimationPlayer::OnDisable() {
    // A disabled player's clock stands still: it takes the time counted so far.
    Wake();
}

void AnimationPlayer::Rest() {
    m_resting = true;
    m_restedAt = Clock();
    m_restIndex = s_resting.size();
    s_resting.push_back(this);
    LeaveUpdate();
}

void AnimationPlayer::Wake() {
    if (!m_resting) return;
    // Exact: the game's clock is the same running sum of frame times as the player's own, and
    // both are sums of floats that a double holds without rounding.
    m_time = ClockTime();
    Unlist();
    RejoinUpdate();
}

void AnimationPlayer::Unlist() {
    if (!m_resting) return;
    m_resting = false;
    AnimationPlayer* last = s_resting.back();
    s_resting[m_restIndex] = last;
    last->m_restIndex = m_restIndex;
    s_resting.pop_back();
}

void AnimationPlayer::Update() {
    if (m_playing < 0) {
        LeaveUpdate();  // until Play: most players wait for their next clip most of the time
        return;
    }
    if (Time::FrameCount() == m_startFrame) return;
    const float dt = m_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    m_time += double(dt) * m_speed;
    const Entry& playing = m_clips[std::size_t(m_playing)];
    const double length = playing.clip->Length();
    if (playing.clip->Wrap() == ClipWrap::Once && m_time + kEndSlack >= length) {
        m_playing = -1;
        m_time = length;
    }
    if (m_decorative && s_skipDecorativePoses) {
        // A clock only: nothing to pose. A clip that never ends counts its time as the game's
        // clock does, so the player need not count it itself every frame.
        if (playing.clip->Wrap() != ClipWrap::Once && m_speed == 1.0f) Rest();
        return;
    }
    PoseKeepingClip(playing.clip);
}

// Out of line, so that the frames that only move the clock stay a small leaf.
[[gnu::noinline]] void AnimationPlayer::PoseKeepingClip(
    const std::shared_ptr<const AnimationClip>& playing) {
    // Keep the clip alive across the call: a track may deactivate this object or a setter may
    // replace clips.
    const std::shared_ptr<const AnimationClip> clip = playing;
    ApplyAt(*clip, m_time);
}

void AnimationPlayer::PoseAsPlayed(const AnimationClip& clip, double time) {
    if (m_decorative && s_skipDecorativePoses) return;
    ApplyAt(clip, time);
}

}  // namespace vx

namespace vx {

bool AnimationPlayer::StopAtEnd(std::string_view name) {
    Stop();
    const AnimationClip* clip = GetClip(name);
    return clip && Sample(name, clip->Length());
}

}  // namespace vx
