#include "game/ui/Popup_Hospital.h"

#include "game/flight/AstronautManager.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/MainInputButton.h"
#include "game/frame/Constants.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RewardedVideo.h"
#include "game/ui/UI_Ingame.h"

void Popup_Hospital::Open() {
    Popup::Open();
    if (LaunchTower* tower = LaunchTower::Instance()) tower->HideHospitalNewSign();
}

void Popup_Hospital::WatchAd() {
    // The tower's astronauts board only in its own scene; left before the reward came, they are
    // put aboard that system's rocket instead.
    WatchRewardedVideo(this, [seed = Constants::CurrentSeed] {
        AstronautManager::AddAstronautsAboard(seed, LaunchTower::kHospitalAstronauts);
    });
}

void Popup_Hospital::OnAdSuccess() {
    // A second paid video (the button can be pressed again during the reward's 2 s wait) must
    // not send a second group of 30 astronauts: the hospital works once per scene.
    if (m_activated) return;
    m_activated = true;
    if (LaunchTower* tower = LaunchTower::Instance()) tower->OnHospitalActivated();
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (::MainInputButton* button = ui->MainInputButton())
            button->SetHospitalInputEnabled(false);
    if (PopupManager* manager = m_popupManager.Get()) manager->CloseTopPopup();
}

void Popup_Hospital::OnAdFailed() {
    ShowAdFailedNotice();
}
