/*
 * Picks the camera the world is seen through and carries a world point through viewport and screen
 * to the canvas.
 */
#include "game/flight/CanvasProjection.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flight/WorldCamera.h"

vx::Camera* WorldViewCamera() {
    // A WorldCamera that has no camera to give also falls through to the main one.
    if (WorldCamera* wc = WorldCamera::Instance())
        if (vx::Camera* cam = wc->Camera()) return cam;
    return vx::Camera::Main();
}

glm::vec2 WorldToCanvasPoint(const vx::Camera& camera, const glm::vec3& world) {
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    const glm::vec3 screen = camera.ViewportToScreenPoint(viewport);
    return vx::Canvas::ScreenToCanvas(glm::vec2(screen));
}
