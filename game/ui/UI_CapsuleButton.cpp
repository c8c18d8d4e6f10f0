/*
 * Ties a panel entry to a capsule record. A tap stores the choice, mounts the head on the rocket,
 * then lets the panel refresh everything that depends on it.
 */
#include "game/ui/UI_CapsuleButton.h"

#include "engine/ui/Image.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/solarsystem/BoxItem.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/frame/GameSave.h"
#include "game/ui/UI_CapsuleSelection.h"

void UI_CapsuleButton::Initialize(BoxItem* capsule) {
    Capsule = capsule;
    if (m_image && capsule) m_image->texture = CapsuleCatalogue::Icon(capsule->Index);
}

void UI_CapsuleButton::Apply() {
    if (!Capsule) return;
    // Stored before OnCapsuleMounted, which expects the index to be saved already. With no rocket
    // or ship present the choice is still kept.
    GameSave::SaveCapsuleIndex(Capsule->Index);
    if (SpaceshipMaster* rocket = OperateManager::SpaceshipMaster.Get())
        if (Vesselship* ship = rocket->Spaceship()) ship->InstantiateCapsule(Capsule->Capsule);
    UI_CapsuleSelection::OnCapsuleMounted();
}

void UI_CapsuleButton::SetSelected(bool selected) {
    // The flag is kept even when there is no background to tint.
    m_selected = selected;
    if (m_bg) m_bg->color = selected ? m_colorSelected : m_colorNotSelected;
}
