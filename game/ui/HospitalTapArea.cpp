/*
 * Projects the hospital from the world onto the canvas and lays a square button over it. The
 * placement runs once on waking and again in each LateUpdate, so it follows both the hospital and
 * the camera. Taps go to UI_Ingame, looked up at the time of the click.
 */
#include "game/ui/HospitalTapArea.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/flight/LaunchTower.h"
#include "game/widgets/BetterButton.h"
#include "game/flight/CanvasProjection.h"
#include "game/ui/UI_Ingame.h"

void HospitalTapArea::Awake() {
    m_rect = GetComponent<vx::RectTransform>();
    m_button = GetComponent<BetterButton>();
    if (BetterButton* button = m_button.Get())
        button->OnClick.Add([] {
            if (UI_Ingame* ui = UI_Ingame::Instance()) ui->OpenHospital();
        });
    Follow();
}

void HospitalTapArea::LateUpdate() {
    Follow();
}

void HospitalTapArea::Follow() {
    LaunchTower* tower = LaunchTower::Instance();
    vx::GameObject* hospital = tower ? tower->m_hospital.Get() : nullptr;
    const bool shown = hospital && hospital->ActiveInHierarchy();
    // Written only on a change, and before the early return below, so a vanished hospital still
    // disables the button.
    if (BetterButton* button = m_button.Get(); button && button->Interactable() != shown)
        button->SetInteractable(shown);
    vx::Camera* camera = WorldViewCamera();
    vx::RectTransform* rect = m_rect.Get();
    if (!shown || !camera || !rect) return;
    const vx::Transform& t = hospital->transform();
    const glm::vec3 centre = t.Position() + t.Up() * kCentreHeight;
    const glm::vec2 mid = WorldToCanvasPoint(*camera, centre);
    // Projecting a point half a width to the side gives the on-screen radius: 90 canvas units make
    // a size of 180, while 50 would make 100 and are raised to 140.
    const glm::vec2 edge = WorldToCanvasPoint(*camera, centre + t.Right() * kHalfWidth);
    // At least a fingertip wide, however far the camera has pulled back.
    const float size = std::max(2.0f * glm::length(edge - mid), 140.0f);
    rect->SetFixed({0.5f, 0.5f}, {size, size}, mid);
}
