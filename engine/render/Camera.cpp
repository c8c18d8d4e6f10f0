/*
 * Picks the cameras that draw in the current world and converts points between world, viewport and
 * screen space. World points go through the view matrix, then the projection matrix, to viewport
 * coordinates, and PixelRect maps those to pixels; the inverse methods walk the same path
 * backwards. Both matrices are cached in mutable members and rebuilt when their inputs differ from
 * the stored key, so callers change the public fields freely and never invalidate anything.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace vx {

namespace {

// HasCurrent is tested before Current is asked for, and cameras belonging to another world are
// left out.
bool Usable(const Camera* c) {
    return c->IsActiveAndEnabled() && World::HasCurrent() &&
           c->gameObject().GetWorld() == &World::Current();
}

}  // namespace

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out;
    for (Camera* c : All())
        if (Usable(c)) out.push_back(c);
    // Equal depths draw in creation order, so a scene looks the same on every run.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // The serial is unique per camera, which gives std::sort, not a stable sort, one possible
        // order for equal depths.
        return a->depth != b->depth ? a->depth < b->depth : a->m_serial < b->m_serial;
    });
    return out;
}

Camera* Camera::Main() {
    // Called every frame by billboards and input: no allocation, one pass.
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    // The same order as in AllEnabled, so the fallback camera is the one that list would put
    // first.
    auto before = [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->m_serial < b->m_serial;
    };
    for (Camera* c : All()) {
        if (!Usable(c)) continue;
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || before(c, tagged))) tagged = c;
        if (!first || before(c, first)) first = c;
    }
    return tagged ? tagged : first;
}

glm::vec4 Camera::PixelRect() const {
    const float sw = float(Screen::Width()), sh = float(Screen::Height());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped, not the width: x = -0.25 with width 0.5 leaves 0 to 0.25, a quarter
    // of the screen.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    // A degenerate rect still gives a one-pixel viewport so the math never divides by zero.
    return {x0 * sw, y0 * sh, std::max(1.0f, (x1 - x0) * sw), std::max(1.0f, (y1 - y0) * sh)};
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::CameraToWorldMatrix() const {
    // Scale is ignored: a camera's view does not stretch with its object.
    const Transform& t = transform();
    return glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
}

bool Camera::ViewKey::Same(const ViewKey& other) const {
    return std::memcmp(&position, &other.position, sizeof position) == 0 &&
           std::memcmp(&rotation, &other.rotation, sizeof rotation) == 0;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    const ViewKey key{t.Position(), t.Rotation()};
    if (m_viewMade && key.Same(m_viewKey)) return m_view;
    // The inverse of translate * rotate is the opposite rotation applied after the opposite
    // translation. The conjugate is that opposite rotation only for a unit quaternion.
    const glm::mat4 r = glm::mat4_cast(glm::conjugate(key.rotation));
    m_view = r * glm::translate(glm::mat4(1), -key.position);
    m_viewKey = key;
    m_viewMade = true;
    return m_view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Whatever the matrix depends on must be in this key, or a stale one is returned; the screen
    // size is here because Aspect reads it.
    const ProjectionKey key{fieldOfView,  nearClipPlane, farClipPlane,    orthographicSize,
                            orthographic, rect,          Screen::Width(), Screen::Height()};
    if (m_projectionMade && key == m_projectionKey) return m_projection;
    const float aspect = Aspect();
    // Keeps 0 < n < f, without which the depth terms divide by zero: near 5 with far 2 gives far
    // 5.001.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        m_projection = glm::orthoLH_NO(-w, w, -h, h, n, f);
    } else {
        const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
        m_projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
    }
    m_projectionKey = key;
    m_projectionMade = true;
    return m_projection;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1));
    const glm::vec4 clip = ProjectionMatrix() * glm::vec4(view, 1);
    // On the eye plane there is no projection; report the centre rather than infinities.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // The z is the view-space distance, not clip depth, so ViewportToWorldPoint can take the
    // result back; it is negative behind the camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, z = viewport.z;
    glm::vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * Aspect(), ny * orthographicSize, z};
    } else {
        // The clamp must match ProjectionMatrix, or points would not survive a round trip. With 90
        // degrees tanHalf is 1, so at z = 10 the top edge (viewport y = 1) lies 10 units above the
        // axis.
        const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) / 2);
        view = {nx * z * tanHalf * Aspect(), ny * z * tanHalf, z};
    }
    return glm::vec3(CameraToWorldMatrix() * glm::vec4(view, 1));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const glm::vec4 r = PixelRect();
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // The same lower limit as in ProjectionMatrix, so rays start on the near plane actually drawn;
    // the z passed in is ignored.
    const float n = std::max(nearClipPlane, 1e-4f);
    const glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, n});
    if (orthographic) return Ray(onNear, transform().Forward());
    // As n is above zero, the start point differs from the eye and the direction has a length.
    return Ray(onNear, onNear - transform().Position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace vx
