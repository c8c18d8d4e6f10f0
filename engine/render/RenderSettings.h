#pragma once
// Scene-wide lighting and fog, read by the renderer every frame. Class-wide so the scene's
// builders and managers can set them without a handle; Reset() returns the defaults.

#include <glm/glm.hpp>

namespace vx {

enum class AmbientMode { Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    // Trilight blends sky (normals up), equator (sideways) and ground (down) by the normal's y.
    static inline AmbientMode ambientMode = AmbientMode::Trilight;
    static inline glm::vec3 ambientSkyColor{0.45f, 0.5f, 0.6f};
    static inline glm::vec3 ambientEquatorColor{0.3f, 0.32f, 0.36f};
    static inline glm::vec3 ambientGroundColor{0.15f, 0.14f, 0.13f};
    static inline glm::vec3 ambientLight{0.3f, 0.3f, 0.3f};  // the one colour of Flat mode

    static inline bool fog = false;
    static inline glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance =
        0.0f;  // Linear: distance along the view where fog starts
    static inline float fogEndDistance = 300.0f;  // ... and where it is total
    static inline float fogDensity = 0.01f;       // the two exponential modes

    static void Reset() {
        ambientMode = AmbientMode::Trilight;
        ambientSkyColor = {0.45f, 0.5f, 0.6f};
        ambientEquatorColor = {0.3f, 0.32f, 0.36f};
        ambientGroundColor = {0.15f, 0.14f, 0.13f};
        ambientLight = {0.3f, 0.3f, 0.3f};
        fog = false;
        fogColor = {0.5f, 0.5f, 0.5f};
        fogMode = FogMode::Linear;
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
        fogDensity = 0.01f;
    }
};

}  // namespace vx
