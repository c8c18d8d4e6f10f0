/*
 * Starts and stops the particle group, skipping empty references; only single-play effects track
 * m_isPlaying, so IsPlaying stays false for multi-playable ones.
 */
#include "game/solarsystem/VisualFX.h"

#include "engine/render/ParticleSystem.h"

void VisualFX::Play() {
    if (!m_multiPlayable) {
        if (m_isPlaying) return;
        m_isPlaying = true;
    }
    for (const auto& ps : m_particles)
        if (ps) ps->Play();
    OnCameraShake.Invoke(m_cameraShake);
}

void VisualFX::Stop() {
    if (!m_multiPlayable) {
        if (!m_isPlaying) return;
        m_isPlaying = false;
    }
    for (const auto& ps : m_particles)
        if (ps) ps->Stop();
}
