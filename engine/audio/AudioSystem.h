#pragma once
// Owns the audio device and joins the frame loop: at the start of each frame the null device
// moves its voices on by the frame's game time and the listener's volume and pause are applied;
// at the end, device memory of clips no longer used is freed. The app creates one and adds it
// to the engine; sources find it through Current().

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace vx {

class AudioSource;

class AudioSystem : public Subsystem {
  public:
    // nullDevice: no output at all (headless runs, tests); otherwise the default device, or
    // the null device with a warning when none opens.
    static std::unique_ptr<AudioSystem> Create(bool nullDevice);
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently created system still alive, or null.
    static AudioSystem* Current();

    AudioDevice& Device() { return *m_device; }
    std::size_t SourceCount() const { return m_sources.size(); }

    void BeginFrame() override;
    void EndFrame() override;

    // Bookkeeping of AudioSource.
    void Attach(AudioSource* source);
    void Detach(AudioSource* source);

  private:
    std::unique_ptr<AudioDevice> m_device;
    std::vector<AudioSource*> m_sources;
    AudioSystem* m_previous = nullptr;
    float m_appliedVolume = -1;
    bool m_appliedPause = false;
    bool m_appInBackground = false;
    Subscription m_onPause;
    int m_framesSinceCollect = 0;
};

}  // namespace vx
