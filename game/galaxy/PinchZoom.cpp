/*
 * Turns a two-finger pinch into a camera move toward the point between the fingers, then raises
 * OnZoom.
 */
#include "game/galaxy/PinchZoom.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/galaxy/GalaxyCamera.h"

void PinchZoom::Start() {
    m_camera = GetComponent<GalaxyCamera>();
}

void PinchZoom::Update() {
    if (!m_canZoom) return;
    const int count = vx::Input::TouchCount();
    // Zooming stays true while one finger of a pinch remains down and clears once all are lifted.
    if (count == 0) Zooming = false;
    if (count != 2 || !m_camera) return;
    Zooming = true;
    const vx::Touch a = vx::Input::GetTouch(0), b = vx::Input::GetTouch(1);
    // Subtracting each delta gives last frame's gap; 100 then and 120 now gives +20, toward the
    // point.
    const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    const glm::vec2 mid = (a.position + b.position) * 0.5f;
    glm::vec3 w;
    if (!m_camera->TryWorldRaycastPosition(mid, w)) return;
    const glm::vec3 c = m_camera->transform().Position();
    // (w - c) is the unit direction times the distance: closer pinches move less.
    const glm::vec3 delta = (w - c) * (now - before) * vx::Time::DeltaTime();
    m_camera->Zoom(delta);
    OnZoom();
}
