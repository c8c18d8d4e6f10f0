#include "game/galaxy/GalaxySpaceshipSFX.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"

namespace {
// The thrust fades over the ten seconds of the launch sequence; the loop goes quiet with it.
constexpr float kLoopFadeSeconds = 10.0f;
constexpr float kLoopQuietShare = 0.25f;
}  // namespace

void GalaxySpaceshipSFX::OnLaunch() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    m_flyingSource = vx::Ref<vx::AudioSource>(audio->PlaySFX(m_flying));
    if (m_flyingSource)
        audio->FadeAudioSourceVolume(m_flyingSource.Get(), m_flying.Volume,
                                     m_flying.Volume * kLoopQuietShare, kLoopFadeSeconds);
    audio->PlaySFX(m_launch);
}

void GalaxySpaceshipSFX::OnLand() {
    if (vx::AudioSource* s = m_flyingSource.Get()) s->Stop();
    m_flyingSource = {};
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(m_land);
}
