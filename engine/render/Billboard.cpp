#include "engine/render/Billboard.h"

#include "engine/core/GameObject.h"

namespace vx {

void Billboard::LateUpdate() {
    Camera* cam = camera ? camera.Get() : Camera::Main();
    if (!cam) return;
    const Transform& ct = cam->transform();
    if (mode == BillboardMode::ViewPlane) {
        // Same orientation as the camera: the object's -Z face (a Quad's front) looks back at it.
        transform().SetRotation(ct.Rotation());
        return;
    }
    const glm::vec3 away = transform().Position() - ct.Position();
    if (glm::dot(away, away) < 1e-12f) return;
    transform().LookAt(transform().Position() + away, ct.Up());
}

}  // namespace vx
