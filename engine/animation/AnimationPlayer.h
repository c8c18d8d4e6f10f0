#pragma once
// Plays named clips on its object: one clip at a time, advanced every frame by the frame time
// (or by real time, for interface animations that must run while the game is paused).
//
// Timing: Play poses the object at time 0 at once; the clip starts advancing in the next frame,
// so a clip of length L played in any phase of frame N ends in the first frame whose
// accumulated time since N reaches L, wherever this component's Update falls in the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace vx {

class AnimationPlayer : public Component {
  public:
    // Registers a clip under its own name (or the name given), replacing a clip of that name.
    // The first clip added becomes the default clip unless one was chosen.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    const AnimationClip* GetClip(std::string_view name) const;
    std::size_t ClipCount() const { return m_clips.size(); }

    void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }
    const std::string& DefaultClip() const { return m_defaultClip; }
    // Plays the default clip when the object becomes active.
    void SetPlayAutomatically(bool on) { m_playAutomatically = on; }
    bool PlayAutomatically() const { return m_playAutomatically; }

    // Starts the clip from its beginning, stopping any other. False (with a warning) if there is
    // no clip of that name.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    // Stops playing; the object keeps its current pose.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return m_playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Name of the clip playing, or empty.
    std::string_view PlayingClip() const;
    // Seconds since the playing clip started (not wrapped), 0 when nothing plays.
    float PlayingTime() const { return IsPlaying() ? float(ClockTime()) : 0.0f; }

    // Poses the object as the named clip is at time (wrapped by the clip's mode), without
    // changing what plays.
    bool Sample(std::string_view name, float time);
    // Stops playing and poses the object as the named clip ends (a hide that skips its
    // animation). False if there is no clip of that name.
    bool StopAtEnd(std::string_view name);

    // Playback rate; negative rates are treated as 0 (clips do not play backwards).
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    bool UseUnscaledTime() const { return m_unscaled; }
    void SetUseUnscaledTime(bool on) {
        Wake();
        m_unscaled = on;
    }

    // A player whose clips only move what is drawn (a figure's limbs): while nothing is drawn
    // (SetSkipDecorativePoses, as headless runs do) it keeps its clock (what plays, its time,
    // the frame a clip ends) but poses nothing as it plays. Sample and StopAtEnd still pose.
    // Playing a clip that never ends (a loop) at speed 1, it then rests out of the frame's Update
    // and its time is read from the game's clock when asked: the same sum of frame times.
    void SetDecorative(bool on);
    bool Decorative() const { return m_decorative; }
    static void SetSkipDecorativePoses(bool skip);

    ~AnimationPlayer() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    int IndexOf(std::string_view name) const;
    void ApplyAt(const AnimationClip& clip, double time);
    void PoseAsPlayed(const AnimationClip& clip, double time);
    void PoseKeepingClip(const std::shared_ptr<const AnimationClip>& playing);
    // The clock a resting player would have counted by now, or its own.
    double ClockTime() const { return m_resting ? m_time + (Clock() - m_restedAt) : m_time; }
    double Clock() const { return m_unscaled ? Time::UnscaledTime() : Time::FrameTime(); }
    void Rest();
    void Wake();  // counts its clock again, from the next frame's Update on
    void Unlist();

    std::vector<Entry> m_clips;
    AnimationTargets m_targets;  // of the clip applied last
    std::string m_defaultClip;
    bool m_playAutomatically = false;
    int m_playing = -1;  // index into m_clips
    double m_time = 0;
    long long m_startFrame = -1;
    float m_speed = 1;
    bool m_unscaled = false;
    bool m_decorative = false;
    bool m_resting = false;
    double m_restedAt = 0;  // the game's clock when it came to rest (m_time then)
    std::size_t m_restIndex = 0;
    static inline bool s_skipDecorativePoses = false;
    static inline std::vector<AnimationPlayer*> s_resting;
};

}  // namespace vx
