/*
 * Turns moments of the flight into clips played through the shared AudioManager, which each
 * handler looks up when called; without one, nothing sounds. The engine hum is the one sound whose
 * source is kept, because a later call has to fade it out. Voice lines are held apart by a flag
 * that a sequence clears after a pause.
 */
#include "game/flight/SpaceshipSFX.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/frame/Constants.h"

namespace {
constexpr float kEngineFadeIn = 2.0f;
constexpr float kEngineFadeOut = 4.0f;
constexpr float kAstrolineVolume = 0.4f;
constexpr float kAstrolineGap = 2.0f;
constexpr float kAstrolineChance = 0.6f;  // a draw at or above it speaks
}  // namespace

void SpaceshipSFX::Start() {
    // Overwrites the volume set on each line, so a change to that setting has no effect.
    for (AudioClipData& line : m_astrolines) line.Volume = kAstrolineVolume;
}

void SpaceshipSFX::OnIgnition() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(m_ignition);
}

void SpaceshipSFX::StartEngineThrust() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    m_engineSource = vx::Ref<vx::AudioSource>(audio->PlaySFX(m_engineThrust));
    // The fade ends at the clip's own volume. With no source there is nothing to fade, and
    // StopEngineThrust returns early too.
    if (m_engineSource)
        audio->FadeAudioSourceVolume(m_engineSource.Get(), 0, m_engineThrust.Volume, kEngineFadeIn);
}

void SpaceshipSFX::StopEngineThrust() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !m_engineSource) return;
    // Starts from the current volume, not the clip's, so stopping during the fade-in causes no
    // jump up to full.
    audio->FadeAudioSourceVolume(m_engineSource.Get(), m_engineSource->Volume(), 0, kEngineFadeOut);
}

const AudioClipData& SpaceshipSFX::BoostClip(BoostRankValue::RankValue rank) const {
    switch (rank) {
        case BoostRankValue::RankValue::Insane:
            return m_boostInsane;
        case BoostRankValue::RankValue::Perfect:
            return m_boostPerfect;
        case BoostRankValue::RankValue::Great:
            return m_boostGreat;
        case BoostRankValue::RankValue::Good:
            return m_boostGood;
        // OK and any rank without a case of its own get the OK chime.
        default:
            return m_boostOK;
    }
}

void SpaceshipSFX::OnStartBoost(BoostRankValue::RankValue rank) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (!m_partLoose.empty()) audio->PlayRandomSFX(m_partLoose);
    audio->PlaySFX(BoostClip(rank));
}

void SpaceshipSFX::OnLand() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (!m_landing.empty()) audio->PlayRandomSFX(m_landing);
    audio->PlaySFX(m_landingFanfare);
}

void SpaceshipSFX::OnExploded() {
    if (AudioManager* audio = AudioManager::Instance())
        if (!m_explosions.empty()) audio->PlayRandomSFX(m_explosions);
    // Outside the check above, so the hum fades out even when no explosion clip is set.
    StopEngineThrust();
}

void SpaceshipSFX::OnAstronautSpawnedOnPlanet(bool first) {
    if (m_astrolinePlaying) return;
    // The first astronaut skips the draw. For later ones a draw of 0.7 speaks and 0.5 stays
    // silent.
    if (first || Constants::GetTrueRandomFloat(0, 1) >= kAstrolineChance) {
        AudioManager* audio = AudioManager::Instance();
        if (audio && !m_astrolines.empty()) audio->PlayRandomSFX(m_astrolines);
    }
    // The gap also starts after a silent draw, so astronauts arriving within the next two seconds
    // get no draw at all.
    StartSequence(AstrolineDelay());
}

vx::Sequence SpaceshipSFX::AstrolineDelay() {
    m_astrolinePlaying = true;
    co_await vx::WaitSeconds{kAstrolineGap};
    m_astrolinePlaying = false;
}

vx::AudioSource* SpaceshipSFX::EngineSource() const {
    return m_engineSource.Get();
}
