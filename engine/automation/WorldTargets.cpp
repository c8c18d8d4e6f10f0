/*
 * Turns an object's name into the screen point where the main camera shows it. Find walks the
 * world's objects, OnScreen applies the camera's layer and view tests, and AimPoint picks the spot
 * in world space. An empty result at any stage means that this object gives no point.
 */
#include "engine/automation/WorldTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace vx {

namespace {

// The point a player would aim at: the middle of its first collider, else of its renderers.
std::optional<glm::vec3> AimPoint(GameObject& go) {
    // The search starts at the object itself and leaves out inactive branches.
    for (Collider* c : go.GetComponentsInChildren<Collider>()) {
        if (!c->IsActiveAndEnabled()) continue;
        return c->transform().TransformPoint(c->Shape().center);
    }
    glm::vec3 sum(0);
    int n = 0;
    for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->mesh) continue;
        // This is the mean of the centres, not the middle of the joint bounds: centres at x 0, 0
        // and 3 give 1.
        sum += r->WorldBounds().center;
        ++n;
    }
    if (n == 0) return std::nullopt;
    return sum / float(n);
}

std::optional<glm::vec2> OnScreen(GameObject& go) {
    Camera* camera = Camera::Main();
    // The layer tested is the named object's own, even when a child supplies the aim point.
    if (!camera || !camera->SeesLayer(go.Layer())) return std::nullopt;
    const std::optional<glm::vec3> aim = AimPoint(go);
    if (!aim) return std::nullopt;
    const glm::vec3 vp = camera->WorldToViewportPoint(*aim);
    // Viewport edges 0 and 1 count as inside. The negated depth test also turns down a NaN depth.
    if (!(vp.z > camera->nearClipPlane) || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1)
        return std::nullopt;
    return glm::vec2(camera->ViewportToScreenPoint(vp));
}

}  // namespace

WorldTarget WorldTargets::Find(std::string_view name) {
    WorldTarget out;
    if (!World::HasCurrent()) return out;
    for (GameObject* go : World::Current().Objects()) {
        if (go->IsDestroyed() || go->Name() != name) continue;
        // Set before the visibility tests, so a caller can tell a hidden object from a missing
        // one. The loop goes on past hidden namesakes: if the first "Door" is inactive and the
        // second shows, the second's point is returned.
        out.exists = true;
        if (!go->ActiveInHierarchy()) continue;
        if (auto p = OnScreen(*go)) {
            out.screen = p;
            return out;
        }
    }
    return out;
}

}  // namespace vx
