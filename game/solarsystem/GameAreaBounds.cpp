#include "game/solarsystem/GameAreaBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

GameAreaBounds::Bounds GameAreaBounds::Boundaries;

float GameAreaBounds::Bounds::WorldWidth() const {
    return std::fabs(Left) + Right;
}

vx::Camera* GameAreaBounds::Cam() const {
    return m_camera ? m_camera.Get() : GetComponent<vx::Camera>();
}

void GameAreaBounds::Start() {
    if (IsDuplicate()) return;
    m_camera = GetComponent<vx::Camera>();
    vx::Camera* cam = Cam();
    if (!cam) return;
    const float d = -transform().Position().z;
    const glm::vec3 bl = cam->ScreenToWorldPoint(glm::vec3(0, 0, d));
    const glm::vec3 tr = cam->ScreenToWorldPoint(
        glm::vec3(float(vx::Screen::Width()), float(vx::Screen::Height()), d));
    Boundaries.Left = bl.x;
    Boundaries.Bottom = bl.y;
    Boundaries.Right = tr.x;
    Boundaries.Top = tr.y;
}

bool GameAreaBounds::IsOutOfHorizontalBoundaries(const glm::vec3& pos, float offset) {
    return pos.x < Boundaries.Left - offset || pos.x > Boundaries.Right + offset;
}

bool GameAreaBounds::IsOutOfVerticalBoundaries(const glm::vec3& pos, float offset) {
    return pos.y > Boundaries.Top + offset || pos.y < Boundaries.Bottom - offset;
}

bool GameAreaBounds::IsOutOfBoundaries(const glm::vec3& pos, float offset) {
    return IsOutOfHorizontalBoundaries(pos, offset) || IsOutOfVerticalBoundaries(pos, offset);
}

bool GameAreaBounds::IsOutFromBottom(const vx::Transform& t) const {
    vx::Camera* cam = Cam();
    if (!cam) return false;
    const glm::vec3 p = t.Position();
    return p.y < cam->ScreenToWorldPoint(glm::vec3(0, 0, p.z)).y;
}

namespace {
constexpr float kLineDepth = 100.0f;  // the second depth the line is measured at
// Far beyond what rounding moves the camera's answer (a few float epsilons of the terms summed).
constexpr double kLineMargin = 1e-4;
}  // namespace

GameAreaBounds::BottomLine::BottomLine(const GameAreaBounds& bounds) : m_bounds(&bounds) {
    vx::Camera* cam = bounds.Cam();
    if (!cam || cam->orthographic) return;
    // At depth 0 the answer is the camera's own height exactly; the slope from a second depth.
    const float y0 = cam->ScreenToWorldPoint(glm::vec3(0, 0, 0)).y;
    const float y1 = cam->ScreenToWorldPoint(glm::vec3(0, 0, kLineDepth)).y;
    // The terms the camera sums per unit of depth, largest they can be: the view's half extents
    // at the screen's corner, and the rotation's entries (at most 1 each).
    const glm::vec4 r = cam->PixelRect();
    const double nx = std::abs(double(-r.x) / r.z * 2 - 1);
    const double ny = std::abs(double(-r.y) / r.w * 2 - 1);
    const double tanHalf =
        std::tan(glm::radians(double(std::clamp(cam->fieldOfView, 0.01f, 179.0f))) / 2);
    const double terms = nx * tanHalf * double(cam->Aspect()) + ny * tanHalf + 1;
    m_offset = y0;
    m_slope = (y1 - y0) / kLineDepth;
    m_spread = float(kLineMargin * terms);
    m_quick = std::isfinite(m_offset) && std::isfinite(m_slope) && std::isfinite(m_spread) &&
              std::isfinite(y1);
}

bool GameAreaBounds::BottomLine::IsOutFromBottom(const vx::Transform& t) const {
    if (m_quick) {
        const glm::vec3 p = t.Position();
        const float line = m_slope * p.z + m_offset;
        const float depth = std::abs(p.z);
        const float margin =
            m_spread * (depth + kLineDepth) +
            float(kLineMargin) * (std::abs(m_offset) * (1 + depth / kLineDepth) + 1);
        if (p.y >= line + margin) return false;
        if (p.y < line - margin) return true;
    }
    return m_bounds->IsOutFromBottom(t);
}

glm::vec3 GameAreaBounds::RaycastToWorld(const glm::vec2& s) const {
    vx::Camera* cam = Cam();
    if (!cam) return glm::vec3(s, 0);
    return cam->ScreenToWorldPoint(glm::vec3(s.x, s.y, -transform().Position().z));
}
