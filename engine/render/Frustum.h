#pragma once
// The six planes of a view-projection matrix (GL clip space), for culling bounding spheres.

#include <cmath>
#include <glm/glm.hpp>

namespace vx {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4& m = viewProjection;
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        m_planes[0] = r3 + r0;
        m_planes[1] = r3 - r0;
        m_planes[2] = r3 + r1;
        m_planes[3] = r3 - r1;
        m_planes[4] = r3 + r2;
        m_planes[5] = r3 - r2;
        for (glm::vec4& p : m_planes) {
            const float len = glm::length(glm::vec3(p));
            if (len > 0) p /= len;
        }
    }

    // False only when the sphere lies wholly outside one plane.
    bool Intersects(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : m_planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
        return true;
    }

private:
    glm::vec4 m_planes[6];
};

}  // namespace vx
