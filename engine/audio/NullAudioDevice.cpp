/*
 * Simulates playback with no output: each voice is a NullVoice whose position grows only when
 * Advance is called with game time. Play, Pause, Resume and Stop just change the state that
 * Advance then acts on. The device maps ids to voices and ignores calls for ids it does not know,
 * reporting them as stopped at 0.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
// Positions are sums of frame times; a clip of 1 s at 1/60 s per frame ends after 60 frames
// even when the sum lands a hair short.
constexpr double kEndSlack = 1e-6;
}  // namespace

void NullVoice::Play() {
    position = 0;
    // Like a real source: with nothing to play it is stopped at once.
    state = (clip && !clip->Empty()) ? VoiceState::Playing : VoiceState::Stopped;
}

void NullVoice::Advance(float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (state != VoiceState::Playing || !(seconds > 0)) return;
    const double length = clip ? clip->Length() : 0;
    if (length <= 0) {
        state = VoiceState::Stopped;
        position = 0;
        return;
    }
    // Pitch scales the time: at pitch 2 a 1 s clip is over after 0.5 s.
    position += double(seconds) * pitch;
    if (loop) {
        // fmod keeps the overshoot, so a loop does not drift: in a 1 s clip, 0.95 s plus 0.1 s
        // gives 0.05 s. It also copes with a step longer than the whole clip.
        position = std::fmod(position, length);
    } else if (position + kEndSlack >= length) {
        state = VoiceState::Stopped;
        position = 0;
    }
}

VoiceId NullAudioDevice::CreateVoice() {
    // Counting starts at 1, which keeps 0 free to mean "no voice".
    const VoiceId id = m_next++;
    m_voices.emplace(id, NullVoice{});
    return id;
}

NullVoice* NullAudioDevice::Find(VoiceId voice) {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

const NullVoice* NullAudioDevice::Find(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

void NullAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (NullVoice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
        v->clip = std::move(clip);
    }
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (NullVoice* v = Find(voice)) v->pitch = pitch;
}

void NullAudioDevice::SetLooping(VoiceId voice, bool loop) {
    if (NullVoice* v = Find(voice)) v->loop = loop;
}

void NullAudioDevice::Play(VoiceId voice) {
    if (NullVoice* v = Find(voice)) v->Play();
}

void NullAudioDevice::Pause(VoiceId voice) {
    // Only a playing voice can be paused; otherwise a later Resume would start a sound that had
    // already ended.
    if (NullVoice* v = Find(voice); v && v->state == VoiceState::Playing)
        v->state = VoiceState::Paused;
}

void NullAudioDevice::Resume(VoiceId voice) {
    if (NullVoice* v = Find(voice); v && v->state == VoiceState::Paused)
        v->state = VoiceState::Playing;
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (NullVoice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

VoiceState NullAudioDevice::State(VoiceId voice) const {
    const NullVoice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioDevice::Offset(VoiceId voice) const {
    const NullVoice* v = Find(voice);
    return v ? float(v->position) : 0.0f;
}

void NullAudioDevice::SetOffset(VoiceId voice, float seconds) {
    NullVoice* v = Find(voice);
    if (!v || v->state == VoiceState::Stopped || !v->clip) return;
    const double length = v->clip->Length();
    // The exact end is allowed here: a voice placed there finishes, or wraps if looping, on the
    // next Advance.
    v->position = std::isnan(seconds) ? 0.0 : std::clamp(double(seconds), 0.0, length);
}

void NullAudioDevice::Advance(float seconds) {
    // A held device leaves the voices' states alone, so they still report Playing while their
    // positions stand still.
    if (m_paused) return;
    for (auto& [id, v] : m_voices) v.Advance(seconds);
}

}  // namespace vx
