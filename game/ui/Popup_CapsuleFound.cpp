#include "game/ui/Popup_CapsuleFound.h"

#include <cctype>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/flight/Vesselship.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RewardedVideo.h"
#include "game/ui/UI_CapsuleSelection.h"
#include "game/widgets/UiNodes.h"

namespace {

std::string Upper(std::string s) {
    // Latin letters only: the catalogue's names may hold Chinese, which has no case.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

void Popup_CapsuleFound::Start() {
    Popup::Start();
    VesselLibrary* library = VesselLibrary::Instance();
    if (!library || library->AllCapsulesFound) return;
    m_capsule = library->GetUnfoundCapsuleItem();
    if (!m_capsule) return;
    // The interface draws no 3D models, so the offer shows as the capsule's flag and name.
    if (m_capsuleName) m_capsuleName->SetText(Upper(m_capsule->Name));
    if (m_flag) m_flag->texture = m_capsule->FlagTexture;
}

void Popup_CapsuleFound::OpenHatch() {
    if (!m_capsule) {
        // Nothing to open: a video now would pay for nothing.
        vx::Log::Info("Every capsule is found; the hatch has nothing to open.");
        return;
    }
    // Left before the reward came, the capsule is still the player's: found, to pick later.
    WatchRewardedVideo(this, [index = m_capsule->Index] { GameSave::SaveCapsuleFound(index); });
}

void Popup_CapsuleFound::OnAdSuccess() {
    SetNodeShown(m_popupDefault, false);
    SetNodeShown(m_popupOpened, true);
    if (AudioManager* audio = AudioManager::Instance())
        if (AudioMaster::Generic.CapsuleFound.IsValid())
            audio->PlaySFX(AudioMaster::Generic.CapsuleFound);
}

void Popup_CapsuleFound::OnAdFailed() {
    ShowAdFailedNotice();
}

void Popup_CapsuleFound::ApplyCapsule() {
    if (!m_capsule) return;
    GameSave::SaveCapsuleIndex(m_capsule->Index);
    GameSave::SaveCapsuleFound(m_capsule->Index);
    if (SpaceshipMaster* rocket = OperateManager::SpaceshipMaster.Get())
        if (Vesselship* ship = rocket->Spaceship()) ship->InstantiateCapsule(m_capsule->Capsule);
    // The rocket wears it now: the flags and the capsules button must not keep the old one, nor
    // the panel mark it as current (the list itself grows at the next scene load).
    UI_CapsuleSelection::OnCapsuleMounted();
    if (CapsuleSatellite* satellite = vx::GameObject::FindObjectOfType<CapsuleSatellite>())
        satellite->Hide();
    // Leaves the stack through the manager: closed only by itself it would stay beneath later
    // popups and come back when they close.
    // (The apply button is on this popup's content, so it is on top whenever it is shown.)
    PopupManager* manager = m_popupManager.Get();
    if (manager && IsShown())
        manager->CloseTopPopup();
    else
        Close();
}
