#pragma once
// The launch tower on the home planet: its top follows the rocket's height on the pad, it flies
// the current capsule's flag, lets bought astronauts walk into the rocket, raises a scaffolding
// when a pod is bought, plays a radio line at launch, and carries the hospital.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"

class VisualFX;
namespace vx {
class AnimationClip;
class AnimationPlayer;
class MeshRenderer;
class ParticleSystem;
}  // namespace vx

class LaunchTower : public vx::SingletonBehaviour<LaunchTower> {
  public:
    // Settings.
    vx::Ref<vx::GameObject> m_pivot;  // the part that moves with the rocket's top
    vx::Ref<vx::GameObject> m_astronautSpawnPos;
    AudioClipData m_astronautSpawnSFX;
    vx::Ref<vx::ParticleSystem> m_astronautSpawnParticle;
    std::vector<AudioClipData> m_launchRadioSpeech;
    vx::Ref<VisualFX> m_podPurchaseFX;
    AudioClipData m_podConstructBegin;
    AudioClipData m_podConstructEnd;
    vx::Ref<vx::AnimationPlayer> m_scaffoldingAnimator;
    std::shared_ptr<const vx::AnimationClip> m_scaffoldingAppearClip;
    std::shared_ptr<const vx::AnimationClip> m_scaffoldingDisappearClip;
    vx::Ref<vx::MeshRenderer> m_flagRenderer;
    vx::Ref<vx::GameObject> m_hospital;
    vx::Ref<vx::GameObject> m_hospitalNewSign;
    std::vector<vx::Ref<vx::GameObject>> m_hospitalObjects;

    // The shop's free astronaut (the astronaut button's add), called for each hospital
    // astronaut; when no shop has set it the tower boards them itself through SpawnAstronaut.
    static inline std::function<void()> HospitalAddAstronaut;
    // Before the first galaxy visit the hospital is closed: the tap button takes no hospital taps.
    static inline vx::Event<> OnHospitalClosed;

    void UpdateFlag();
    // One astronaut walks into the tower and counts as aboard at once.
    void SpawnAstronaut();
    void OnPodPurchase();
    void OnLaunch();
    void HideHospitalNewSign();
    void OnHospitalActivated();

    static constexpr float kAstronautWalkSeconds = 1.25f;
    static constexpr int kHospitalAstronauts = 30;
    bool ScaffoldingRunning() const { return m_podPurchaseSequence.IsRunning(); }

    void Start() override;
    void Update() override;

  private:
    vx::Sequence PodPurchaseSequence();
    vx::Sequence HospitalSpawnSequence();

    vx::SequenceHandle m_podPurchaseSequence;
};
