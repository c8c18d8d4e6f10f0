/*
 * Turns clicks into star selections while enabled: OnClick asks the camera for the object under
 * the point, so without a camera, or with nothing hit, the click is dropped.
 */
#include "game/galaxy/GalaxyInputManager.h"

#include "game/flight/UserInput.h"
#include "game/galaxy/GalaxyCamera.h"
#include "game/galaxy/GalaxySolarSystemStar.h"

void GalaxyInputManager::OnEnable() {
    m_clickSub = vx::Subscription(UserInput::OnClick, [this](glm::vec2 p) { OnClick(p); });
}

void GalaxyInputManager::OnDisable() {
    m_clickSub = {};
}

void GalaxyInputManager::OnClick(glm::vec2 screen) {
    GalaxyCamera* camera = GalaxyCamera::Instance();
    if (!camera) return;
    vx::GameObject* hit = camera->GetRaycastObject(screen);
    if (!hit) return;
    if (auto* star = hit->GetComponent<GalaxySolarSystemStar>()) star->OnSelect();
}
