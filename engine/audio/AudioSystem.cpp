#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace vx {

namespace {
AudioSystem* g_current = nullptr;
// Freeing buffers walks every uploaded clip; once a second is plenty.
constexpr int kCollectEveryFrames = 60;
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(bool nullDevice) {
    return std::make_unique<AudioSystem>(nullDevice ? AudioDevice::CreateNull()
                                                    : AudioDevice::Open());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : m_device(device ? std::move(device) : AudioDevice::CreateNull()), m_previous(g_current) {
    g_current = this;
    m_onPause = Subscription(Application::OnPause,
                             [this](bool background) { m_appInBackground = background; });
}

AudioSystem::~AudioSystem() {
    // Sources outlive the system in some tests and at shutdown: they keep their state locally.
    for (AudioSource* s : std::vector<AudioSource*>(m_sources)) s->ReleaseVoice();
    // The engine does not own its subsystems; do not leave it calling a freed one.
    if (Engine::Exists()) Engine::Current().RemoveSubsystem(this);
    if (g_current == this) g_current = m_previous;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::Attach(AudioSource* source) {
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void AudioSystem::Detach(AudioSource* source) {
    std::erase(m_sources, source);
}

void AudioSystem::BeginFrame() {
    const float volume = AudioListener::Volume();
    if (volume != m_appliedVolume) {
        m_device->SetMasterGain(volume);
        m_appliedVolume = volume;
    }
    const bool pause = AudioListener::Paused() || m_appInBackground;
    if (pause != m_appliedPause) {
        m_device->SetPaused(pause);
        m_appliedPause = pause;
    }
    m_device->Advance(Time::DeltaTime());
}

void AudioSystem::EndFrame() {
    if (++m_framesSinceCollect < kCollectEveryFrames) return;
    m_framesSinceCollect = 0;
    m_device->Collect();
}

}  // namespace vx
