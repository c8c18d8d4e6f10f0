/*
 * Animates the launch pad around the waiting rocket. Start puts up the flag and decides whether
 * the hospital is shown; Update then glides the pivot to the height of the rocket's first pod
 * until ignition. The public calls let an astronaut walk in, play the scaffolding sequence for a
 * bought pod and board the hospital's group one after another. Scene references are tested before
 * use, so a tower with unset parts skips those steps.
 */
#include "game/flight/LaunchTower.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/SpaceshipPod.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/Astronaut.h"
#include "game/solarsystem/SolarSystem.h"
#include "game/solarsystem/VesselLibrary.h"

namespace {
constexpr float kPivotFollowRate = 3.0f;  // fraction per second of the way to the capsule
// Counted from the start of the appear clip, so the clip's own length is part of it.
constexpr float kScaffoldingStandSeconds = 1.2f;
// Seconds between two boardings: 30 astronauts at 0.04 s spread over about 1.2 s instead of a
// single frame.
constexpr float kHospitalSpawnGap = 0.04f;

void Play(const AudioClipData& clip) {
    if (AudioManager* audio = AudioManager::Instance(); audio && clip.IsValid())
        audio->PlaySFX(clip);
}
}  // namespace

void LaunchTower::Start() {
    // Stays hidden until PodPurchaseSequence switches it on.
    if (m_scaffoldingAnimator) m_scaffoldingAnimator->gameObject().SetActive(false);
    UpdateFlag();
    if (!GameSave::HasVisitedGalaxy()) {
        OnHospitalClosed.Invoke();
        if (m_hospital) m_hospital->SetActive(false);
    }
    // Tested after the galaxy check, so a hospital that is still closed does not use up its one
    // showing of the new sign.
    if (m_hospital && m_hospital->ActiveSelf()) {
        if (!GameSave::HasHospitalNewSignShown()) {
            if (m_hospitalNewSign) m_hospitalNewSign->SetActive(true);
            GameSave::SetHospitalNewSignShown();
        }
        // Read from the store, not the bookkeeper's total, so the answer does not depend on
        // which of the two starts first.
        if (SolarSystem::CountPopulation() >= Constants::MaxPopulationOnSolarSystem)
            m_hospital->SetActive(false);
    }
}

void LaunchTower::Update() {
    // The pivot stops following once ignition begins, so the tower does not rise with the
    // departing rocket.
    if (OperateManager::_State != OperateManager::State::WaitingForIgnition || !m_pivot) return;
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* rocket = sm ? sm->Spaceship() : nullptr;
    if (!rocket || rocket->PodList.empty() || !rocket->PodList.front()) return;
    vx::Transform& pivot = m_pivot->transform();
    const glm::vec3 p = pivot.Position();
    const glm::vec3 target(p.x, rocket->PodList.front()->transform().Position().y, p.z);
    // The clamp keeps a long frame from overshooting: at 60 frames per second f is 0.05, while a
    // frame of 0.5 s would give 1.5 and is cut to 1, which lands on the target.
    const float f = std::clamp(vx::Time::DeltaTime() * kPivotFollowRate, 0.0f, 1.0f);
    pivot.SetPosition(glm::mix(p, target, f));
}

void LaunchTower::UpdateFlag() {
    vx::MeshRenderer* flag = m_flagRenderer.Get();
    VesselLibrary* library = VesselLibrary::Instance();
    if (!flag || !library || !library->CurrentCapsule) return;
    // A renderer without a material gets its own; an existing one is changed in place, so anything
    // sharing it shows the flag too.
    if (!flag->material) flag->material = std::make_shared<vx::Material>(vx::MaterialMode::Unlit);
    flag->material->texture = library->CurrentCapsule->FlagTexture;
}

void LaunchTower::SpawnAstronaut() {
    if (vx::ParticleSystem* particle = m_astronautSpawnParticle.Get()) particle->Play();
    AstronautManager* manager = AstronautManager::Instance();
    if (manager && manager->m_astronautModel && m_astronautSpawnPos) {
        const vx::Transform& spawn = m_astronautSpawnPos->transform();
        vx::GameObject* figure =
            vx::Instantiate(manager->m_astronautModel, spawn.Position(), spawn.Rotation());
        if (figure) {
            // Moves the walker along with the tower's top while the pivot follows the rocket.
            if (m_pivot) figure->transform().SetParent(&m_pivot->transform(), true);
            if (Astronaut* a = figure->GetComponent<Astronaut>()) a->Move(1.0f);
            vx::GameObject::Destroy(figure, kAstronautWalkSeconds);
        }
    }
    Play(m_astronautSpawnSFX);
    // Counted even when no figure could be made, because the walking figure is only for show and
    // is destroyed after kAstronautWalkSeconds.
    if (manager) manager->AddAstronautInShip();
}

void LaunchTower::OnPodPurchase() {
    // A purchase during a running build starts it over, so quick purchases share one scaffolding
    // and one end sound. The stopped run never reaches its final hiding step; the new run does
    // that.
    if (m_podPurchaseSequence.IsRunning()) StopSequence(m_podPurchaseSequence);
    m_podPurchaseSequence = StartSequence(PodPurchaseSequence());
}

vx::Sequence LaunchTower::PodPurchaseSequence() {
    vx::AnimationPlayer* animator = m_scaffoldingAnimator.Get();
    if (animator) {
        animator->gameObject().SetActive(true);
        if (m_scaffoldingAppearClip) animator->Play(m_scaffoldingAppearClip->Name());
    }
    Play(m_podConstructBegin);
    co_await vx::WaitSeconds{kScaffoldingStandSeconds};
    // Fetched again after each wait, because the animator may have been destroyed in the meantime.
    animator = m_scaffoldingAnimator.Get();
    if (animator) {
        animator->Stop();
        if (m_scaffoldingDisappearClip) animator->Play(m_scaffoldingDisappearClip->Name());
    }
    // Lets the disappear clip play out before the object is switched off; without a clip the wait
    // is zero.
    co_await vx::WaitSeconds{m_scaffoldingDisappearClip ? m_scaffoldingDisappearClip->Length()
                                                        : 0.0f};
    Play(m_podConstructEnd);
    if ((animator = m_scaffoldingAnimator.Get())) {
        animator->Stop();
        animator->gameObject().SetActive(false);
    }
}

void LaunchTower::OnLaunch() {
    if (AudioManager* audio = AudioManager::Instance(); audio && !m_launchRadioSpeech.empty())
        audio->PlayRandomSFX(m_launchRadioSpeech);
}

void LaunchTower::HideHospitalNewSign() {
    if (m_hospitalNewSign) m_hospitalNewSign->SetActive(false);
}

void LaunchTower::OnHospitalActivated() {
    // The hospital's objects are hidden at once, before the first astronaut boards.
    for (const auto& o : m_hospitalObjects)
        if (o) o->SetActive(false);
    StartSequence(HospitalSpawnSequence());
}

vx::Sequence LaunchTower::HospitalSpawnSequence() {
    for (int i = 0; i < kHospitalAstronauts; ++i) {
        // The shop's astronaut button adds a free astronaut through SpawnAstronaut; until the
        // shop exists, board them here the same way.
        if (HospitalAddAstronaut)
            HospitalAddAstronaut();
        else
            SpawnAstronaut();
        co_await vx::WaitSeconds{kHospitalSpawnGap};
    }
}
