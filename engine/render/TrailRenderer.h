#pragma once
// Leaves a ribbon behind its object: a point is recorded whenever the object has moved at least
// minVertexDistance, points older than `time` seconds fade off the tail, and the ribbon is
// drawn as a camera-facing strip whose width and colour run from the head (start) to the tail
// (end). Recording happens in LateUpdate, after everything has moved for the frame.

#include <deque>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/InstanceList.h"
#include "engine/render/KeyList.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteVertex.h"

namespace vx {

class TrailRenderer : public Component, public InstanceList<TrailRenderer> {
public:
    TrailRenderer() : InstanceList(this) {}

    struct Point {
        glm::vec3 position;
        double time;  // scaled seconds since start when it was recorded
    };

    float time = 1.0f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f, endWidth = 0.0f;
    FloatKeys widthMultiplier;  // over 0 (head) .. 1 (tail); empty: 1
    glm::vec4 startColor{1}, endColor{1, 1, 1, 0};
    ColorKeys colorMultiplier;  // over 0 (head) .. 1 (tail); empty: white
    bool emitting = true;       // false: record nothing new, let the rest fade
    MaterialPtr material;       // none: alpha-blended white

    void Clear() { m_points.clear(); }
    const std::deque<Point>& Points() const { return m_points; }
    int PositionCount() const { return int(m_points.size()); }

    // Appends the strip (two corners per point, head first) facing the camera at cameraPos;
    // nothing when fewer than two points are live.
    void BuildStrip(const glm::vec3& cameraPos, std::vector<SpriteVertex>& out) const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Record(double now);
    void Expire(double now);

    std::deque<Point> m_points;  // oldest first
};

}  // namespace vx
