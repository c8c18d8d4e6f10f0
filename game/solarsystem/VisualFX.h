#pragma once
// A group of particle effects started and stopped together, optionally shaking the world camera
// when started. A single-play effect ignores new starts until it has been stopped; a
// multi-playable one restarts (and shakes) at every start.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/solarsystem/CameraShakeValues.h"

namespace vx {
class ParticleSystem;
}

class VisualFX : public vx::Component {
public:
    // An effect that shakes has started: the world camera shakes (zero power or time: it stays).
    static inline vx::Event<const CameraShakeValues&> OnCameraShake;

    // Settings.
    std::vector<vx::Ref<vx::ParticleSystem>> m_particles;
    CameraShakeValues m_cameraShake;  // zero power or time: no shake
    bool m_multiPlayable = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return m_isPlaying; }

private:
    bool m_isPlaying = false;
};
