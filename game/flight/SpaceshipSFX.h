#pragma once
// The rocket's sounds: ignition, the engine hum that fades in and out, the dropped pod and the
// boost chime of each rank, landing with its fanfare, the explosion, and the astronauts' voice
// lines as they walk out. Sits on the rocket model beside Vesselship.

#include <vector>

#include "engine/core/Component.h"
#include "game/audio/AudioClipData.h"
#include "game/flight/BoostRankValue.h"

namespace vx {
class AudioSource;
}

class SpaceshipSFX : public vx::Component {
public:
    // Settings.
    AudioClipData m_engineThrust;
    AudioClipData m_boostOK;
    AudioClipData m_boostGood;
    AudioClipData m_boostGreat;
    AudioClipData m_boostPerfect;
    AudioClipData m_boostInsane;
    std::vector<AudioClipData> m_explosions;
    std::vector<AudioClipData> m_landing;
    AudioClipData m_landingFanfare;
    AudioClipData m_ignition;
    std::vector<AudioClipData> m_partLoose;
    std::vector<AudioClipData> m_astrolines;

    void Start() override;

    void OnIgnition();
    void StartEngineThrust();
    void StopEngineThrust();
    void OnStartBoost(BoostRankValue::RankValue rank);
    void OnLand();
    void OnExploded();
    void OnAstronautSpawnedOnPlanet(bool first);

    const AudioClipData& BoostClip(BoostRankValue::RankValue rank) const;
    bool AstrolinePlaying() const { return m_astrolinePlaying; }
    vx::AudioSource* EngineSource() const;

private:
    vx::Sequence AstrolineDelay();

    bool m_astrolinePlaying = false;
    vx::Ref<vx::AudioSource> m_engineSource;
};
