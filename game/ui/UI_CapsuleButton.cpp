#include "game/ui/UI_CapsuleButton.h"

#include "engine/ui/Image.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/flight/BoxItem.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/VesselLibrary.h"
#include "game/flight/Vesselship.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/ui/UI_CapsuleSelection.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"

void UI_CapsuleButton::Initialize(BoxItem* capsule) {
    Capsule = capsule;
    if (m_image && capsule) m_image->texture = CapsuleCatalogue::Icon(capsule->Index);
}

void UI_CapsuleButton::Apply() {
    if (!Capsule) return;
    // The capsule already on the rocket: stored again, nothing rebuilt.
    VesselLibrary* library = VesselLibrary::Instance();
    const bool current = library && library->CurrentCapsule == Capsule;
    GameSave::SaveCapsuleIndex(Capsule->Index);
    if (!current) {
        if (SpaceshipMaster* rocket = OperateManager::SpaceshipMaster.Get())
            if (Vesselship* ship = rocket->Spaceship()) ship->InstantiateCapsule(Capsule->Capsule);
        if (library) library->UpdateCapsule();
        if (LaunchTower* tower = LaunchTower::Instance()) tower->UpdateFlag();
        if (PlanetManager* planets = PlanetManager::Instance()) planets->UpdateFlags();
    }
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (UI_Main* main = ui->m_uiMain.Get())
            if (UI_CapsuleSelection* panel = main->CapsuleSelection()) panel->UpdateSelection();
}

void UI_CapsuleButton::SetSelected(bool selected) {
    m_selected = selected;
    if (m_bg) m_bg->color = selected ? m_colorSelected : m_colorNotSelected;
}
