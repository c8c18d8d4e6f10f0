#include "game/flight/DroppedPiece.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void DroppedPiece::Update() {
    vx::Camera* camera = vx::Camera::Main();
    if (!camera) return;
    const glm::vec3 v = camera->WorldToViewportPoint(transform().Position());
    if (v.z < kMinCameraDistance) gameObject().SetActive(false);
}
