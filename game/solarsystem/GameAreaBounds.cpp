#include "game/solarsystem/GameAreaBounds.h"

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

glm::vec3 GameAreaBounds::RaycastToWorld(const glm::vec2& s) const {
    vx::Camera* cam = Cam();
    if (!cam) return glm::vec3(s, 0);
    return cam->ScreenToWorldPoint(glm::vec3(s.x, s.y, -transform().Position().z));
}
