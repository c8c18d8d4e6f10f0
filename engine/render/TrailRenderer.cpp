/*
 * Keeps a time-stamped path of the object and turns it into corner pairs. LateUpdate trims the
 * front of m_points and appends at the back, so the queue stays in age order and Expire can stop
 * at the first live point. BuildStrip works on a reversed copy and leaves the queue untouched.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vx {

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where its object is, not where it was switched off.
    m_points.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    Expire(now);
    if (emitting) Record(now);
}

void TrailRenderer::Expire(double now) {
    const double life = std::max(time, 0.0f);
    while (!m_points.empty() && now - m_points.front().time > life) m_points.pop_front();
}

void TrailRenderer::Record(double now) {
    const glm::vec3 p = transform().Position();
    // With minVertexDistance 0 a point is added on each call, even at rest.
    if (!m_points.empty() &&
        glm::length(p - m_points.back().position) < std::max(minVertexDistance, 0.0f))
        return;
    m_points.push_back({p, now});
}

void TrailRenderer::BuildStrip(const glm::vec3& cameraPos, std::vector<SpriteVertex>& out) const {
    const double now = Time::TimeSinceStart();
    // Newest first; while emitting, the head is the object itself, so the ribbon stays attached
    // between recorded points.
    std::vector<Point> pts(m_points.rbegin(), m_points.rend());
    if (emitting && IsActiveAndEnabled()) {
        const glm::vec3 head = transform().Position();
        if (pts.empty() || glm::length(head - pts.front().position) > 1e-5f)
            pts.insert(pts.begin(), Point{head, now});
    }
    const std::size_t n = pts.size();
    if (n < 2) return;
    const double life = std::max(double(time), 1e-6);
    out.reserve(out.size() + n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = pts[i].position;
        // Runs from the older neighbour to the newer one; at either end the missing neighbour is
        // the point itself.
        glm::vec3 along = pts[i == 0 ? 0 : i - 1].position - pts[std::min(i + 1, n - 1)].position;
        if (glm::dot(along, along) < 1e-12f) along = glm::vec3(0, 1, 0);
        glm::vec3 side = glm::cross(along, cameraPos - p);
        const float len = glm::length(side);
        // Looking straight along the trail leaves no sideways direction, hence the fixed axis.
        side = len > 1e-9f ? side / len : glm::vec3(1, 0, 0);
        const float t = float(std::clamp((now - pts[i].time) / life, 0.0, 1.0));
        // With the default widths and time, a point 0.25 s old gets t 0.25 and width 0.75, so its
        // corners sit 0.375 to either side.
        const float width =
            (startWidth + (endWidth - startWidth) * t) * widthMultiplier.Evaluate(t, 1.0f);
        const glm::vec4 color =
            (startColor + (endColor - startColor) * t) * colorMultiplier.Evaluate(t, glm::vec4(1));
        const glm::vec3 h = side * (width * 0.5f);
        const float u = float(i) / float(n - 1);
        out.push_back({p - h, {u, 0}, color});
        out.push_back({p + h, {u, 1}, color});
    }
}

}  // namespace vx
