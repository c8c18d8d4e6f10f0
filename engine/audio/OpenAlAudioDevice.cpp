/*
 * Plays voices through OpenAL, one AL source per voice, on a real output or a loopback device.
 * SetClip uploads a clip to an AL buffer on first use, and voices with the same clip share that
 * buffer. Each voice owns its clip while the buffer table only watches it, so Collect can free a
 * buffer once the clip is gone everywhere. AL calls act on whichever context is current, so
 * methods call Use before touching sources, buffers or the listener.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace vx {

namespace {

std::string AlcErrorText(ALCdevice* device) {
    // Reading the error also clears it, and it is kept per device, so this has to run before the
    // device is closed.
    const ALCenum err = alcGetError(device);
    if (err == ALC_NO_ERROR) return "no error reported";
    const ALCchar* s = alcGetString(device, err);
    return s ? s : "unknown error";
}

// Each of the context's sources keeps mixing state for its effect sends (two by default); the
// game uses no effects.
constexpr ALCint kContextAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback,
                                     int rate)
    : m_device(device), m_context(context), m_loopback(loopback), m_rate(rate) {
    // The distance model belongs to the current context, so this object's context must be made
    // current first.
    Use();
    // All sound is mixed flat: the listener stays at the origin and sources are relative to it.
    alDistanceModel(AL_NONE);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName) {
    // A null name asks OpenAL for its default device.
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        Log::Warning("Audio: could not open the sound device" +
                     (deviceName.empty() ? std::string() : " \"" + deviceName + "\"") +
                     "; the game runs without sound.");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, kContextAttributes);
    if (!context) {
        Log::Warning("Audio: could not create a sound context (" + AlcErrorText(device) +
                     "); the game runs without sound.");
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The first query gives null where OpenAL cannot list all devices; the older specifier is the
    // fallback.
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: playing through \"") + (name ? name : "?") + "\".");
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, false, rate));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
    // Extension functions are looked up at run time. This one is asked for with a null device
    // because it is what opens the device.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !openLoopback) {
        Log::Warning("Audio: this OpenAL has no loopback device.");
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        Log::Warning("Audio: could not open a loopback device.");
        return nullptr;
    }
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(device, "alcIsRenderFormatSupportedSOFT"));
    void* render = alcGetProcAddress(device, "alcRenderSamplesSOFT");
    // Float output is preferred; 16-bit is accepted instead and converted in Render. The open
    // fails only if neither format, or no render function, is available.
    const bool useFloat =
        isSupported && isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
    if (!render || (!useFloat && !(isSupported && isSupported(device, sampleRate, ALC_STEREO_SOFT,
                                                              ALC_SHORT_SOFT)))) {
        Log::Warning("Audio: the loopback device cannot render stereo at " +
                     std::to_string(sampleRate) + " Hz.");
        alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs ended by a 0. The sample type set here fixes what the render function
    // writes, so it must agree with m_renderFloat, which Render uses to choose its target buffer.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            useFloat ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        Log::Warning("Audio: could not create a loopback context (" + AlcErrorText(device) + ").");
        alcCloseDevice(device);
        return nullptr;
    }
    auto dev = std::unique_ptr<OpenAlAudioDevice>(
        new OpenAlAudioDevice(device, context, true, sampleRate));
    dev->m_renderFloat = useFloat;
    dev->m_renderFn = render;
    return dev;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    Use();
    // The order matters: AL refuses to delete a buffer that is still attached to a source, so
    // sources are stopped, detached and deleted before the buffers. The context must then stop
    // being current before it is destroyed, and it has to be gone before the device closes.
    for (auto& [id, v] : m_voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, b] : m_buffers) alDeleteBuffers(1, &b.buffer);
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenAlAudioDevice::Use() const {
    // The current context is shared by the whole process, so another device object may have
    // switched it since the last call.
    if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

void OpenAlAudioDevice::CheckError(const char* what) const {
    // Fetched even after the one report, because reading the error clears it and a stale one would
    // otherwise be blamed on a later call.
    const ALenum err = alGetError();
    if (err == AL_NO_ERROR || m_reportedError) return;
    // Once: an error here repeats every frame and would drown the log.
    m_reportedError = true;
    const ALchar* s = alGetString(err);
    Log::Warning(std::string("Audio: OpenAL error in ") + what + ": " + (s ? s : "unknown") + ".");
}

ALuint OpenAlAudioDevice::Source(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0 : it->second.source;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
    Use();
    // Drops any older error so that the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;  // out of sources
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    CheckError("creating a source");
    // Ids come from a counter rather than from the AL source name, which AL may hand out again
    // after a delete; an old id therefore does not reach a newer voice.
    const VoiceId id = m_next++;
    m_voices.emplace(id, Voice{source, nullptr});
    return id;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    Use();
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    CheckError("deleting a source");
    m_voices.erase(it);
}

ALuint OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // 0 is AL's "no buffer": attaching it leaves the source with nothing to play.
    if (!clip || clip->Empty()) return 0;
    auto it = m_buffers.find(clip->Id());
    if (it != m_buffers.end()) return it->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Uploaded as 16-bit: every OpenAL takes it, and it halves the memory of float clips.
    const std::vector<std::int16_t> pcm = clip->ToPcm16();
    // AL wants the size in bytes, not samples: 44100 16-bit values make 88200 bytes. The data is
    // copied during the call, so pcm may go out of scope afterwards.
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 ALsizei(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
    CheckError("uploading a clip");
    m_buffers.emplace(clip->Id(), Buffer{clip, buffer});
    return buffer;
}

void OpenAlAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    Use();
    // AL does not allow the buffer of a playing or paused source to be changed, so the source is
    // stopped first. The old clip is released only after its buffer is detached, which keeps
    // Collect from meeting a buffer still in use.
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, ALint(BufferFor(clip)));
    it->second.clip = std::move(clip);
    CheckError("setting a clip");
}

void OpenAlAudioDevice::SetGain(VoiceId voice, float gain) {
    // The comma keeps both calls under the if: an unknown voice touches neither the context nor
    // AL.
    if (ALuint s = Source(voice)) Use(), alSourcef(s, AL_GAIN, gain);
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (ALuint s = Source(voice)) Use(), alSourcef(s, AL_PITCH, pitch);
}

void OpenAlAudioDevice::SetLooping(VoiceId voice, bool loop) {
    if (ALuint s = Source(voice)) Use(), alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::Play(VoiceId voice) {
    if (ALuint s = Source(voice)) {
        Use();
        // alSourcePlay alone would continue a paused source from where it was; rewinding first
        // makes every Play begin at 0.
        alSourceRewind(s);
        alSourcePlay(s);
        CheckError("playing");
    }
}

void OpenAlAudioDevice::Pause(VoiceId voice) {
    if (State(voice) == VoiceState::Playing) Use(), alSourcePause(Source(voice));
}

void OpenAlAudioDevice::Resume(VoiceId voice) {
    // The state test is needed because alSourcePlay restarts a source that is already playing and
    // would also start a stopped one.
    if (State(voice) == VoiceState::Paused) Use(), alSourcePlay(Source(voice));
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    if (ALuint s = Source(voice)) Use(), alSourceStop(s);
}

VoiceState OpenAlAudioDevice::State(VoiceId voice) const {
    ALuint s = Source(voice);
    if (!s) return VoiceState::Stopped;
    Use();
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // This includes AL_INITIAL, the state of a source that was created or rewound but not yet
    // played.
    return VoiceState::Stopped;
}

float OpenAlAudioDevice::Offset(VoiceId voice) const {
    ALuint s = Source(voice);
    if (!s) return 0;
    Use();
    ALfloat seconds = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetOffset(VoiceId voice, float seconds) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !it->second.clip || State(voice) == VoiceState::Stopped) return;
    // For a 2 s clip a request for 5 s becomes 1.9999 s. The inner max keeps the upper bound from
    // going below 0 when the clip is shorter than 0.1 ms, as std::clamp needs its bounds in order.
    const float length = it->second.clip->Length();
    // AL rejects offsets past the end; keep it just inside.
    seconds =
        std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, std::max(0.0f, length - 1e-4f));
    Use();
    alSourcef(it->second.source, AL_SEC_OFFSET, seconds);
    CheckError("seeking");
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    Use(), alListenerf(AL_GAIN, gain);
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    // Pausing the whole device keeps every source's own state (a paused game is not a paused
    // sound); without the extension, sources keep playing.
    const char* fn = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    if (!alcIsExtensionPresent(m_device, "ALC_SOFT_pause_device")) return;
    auto call = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(m_device, fn));
    if (call) call(m_device);
}

void OpenAlAudioDevice::Collect() {
    Use();
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        // A voice holds its clip by shared pointer, so an expired clip means that no voice still
        // has this buffer attached and AL will let it be deleted.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<float> OpenAlAudioDevice::Render(int frames) {
    if (!m_loopback || frames <= 0) return {};
    Use();
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(m_renderFn);
    // Two floats per frame: 512 frames need 1024 values, while the render function itself is given
    // the count in frames.
    std::vector<float> out(std::size_t(frames) * 2);
    if (m_renderFloat) {
        render(m_device, out.data(), frames);
        return out;
    }
    std::vector<std::int16_t> pcm(out.size());
    render(m_device, pcm.data(), frames);
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5; the largest sample, 32767,
    // stays just under 1.
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = float(pcm[i]) / 32768.0f;
    return out;
}

}  // namespace vx
