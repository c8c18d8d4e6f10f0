#pragma once
// A camera component. It looks along its object's +Z with +Y up (left-handed, like the world).
// Screen points are in pixels with the origin at the bottom-left of the drawable, viewport
// points in [0, 1] over the camera's rect; the z of both is the distance in front of the camera
// along its view direction. All conversions use Screen's size, so they work with no GL at all.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/InstanceList.h"

namespace vx {

enum class CameraClear {
    SolidColor,  // backgroundColor
    Gradient,    // backgroundColor at the bottom of the view to backgroundTopColor at the top
    Depth,       // keep the colour (a camera drawn over another), clear depth only
    Nothing,
};

class Camera : public Component, public InstanceList<Camera> {
public:
    Camera() : InstanceList(this) {}

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.1f, 0.12f, 0.2f, 1.0f};
    glm::vec4 backgroundTopColor{0.02f, 0.03f, 0.08f, 1.0f};
    float depth = 0.0f;                       // cameras draw in ascending depth
    glm::vec4 rect{0, 0, 1, 1};               // normalized viewport: x, y, width, height
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects on layer n

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; null if
    // the scene has none.
    static Camera* Main();
    // Enabled cameras of the current world in drawing order.
    static std::vector<Camera*> AllEnabled();

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
    }

    // Pixel rect of the viewport (x, y, width, height), clamped to the screen.
    glm::vec4 PixelRect() const;
    float Aspect() const;
    glm::mat4 WorldToCameraMatrix() const;  // the view matrix
    glm::mat4 CameraToWorldMatrix() const;
    glm::mat4 ProjectionMatrix() const;  // GL clip space (depth -1..1)

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point (for perspective, away from the eye).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const {
        return ScreenPointToRay(glm::vec3(screen, 0));
    }

private:
    static inline unsigned long long s_nextSerial = 0;
    unsigned long long m_serial = s_nextSerial++;
    // The last matrices made and what they were made from: game code projects many points a
    // frame through a camera that has not moved.
    struct ViewKey {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        bool Same(const ViewKey& other) const;  // bit for bit: -0 makes another matrix
    };
    struct ProjectionKey {
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, orthographicSize = 0;
        bool orthographic = false;
        glm::vec4 rect{0};
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const ProjectionKey&) const = default;
    };
    mutable ViewKey m_viewKey;
    mutable glm::mat4 m_view{1};
    mutable bool m_viewMade = false;
    mutable ProjectionKey m_projectionKey;
    mutable glm::mat4 m_projection{1};
    mutable bool m_projectionMade = false;
};

}  // namespace vx
