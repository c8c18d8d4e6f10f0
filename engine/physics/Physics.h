#pragma once
// Scene queries and settings of the current PhysicsWorld, for game code that does not hold it.

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/Layers.h"

namespace vx {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // unit surface normal at the point, facing the ray's origin side
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the collider's rigidbody, or none
};

enum class QueryTriggers { Ignore, Collide };

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t kAllLayers = ~std::uint32_t(0);
    static constexpr std::uint32_t kDefaultRaycastLayers = ~Layers::Bit(Layers::kIgnoreRaycast);

    // The first collider along the ray within maxDistance whose object's layer is in layerMask.
    // The direction need not be unit length. A ray that starts inside a collider does not hit it.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        Layers::IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return Layers::GetIgnoreLayerCollision(a, b);
    }
};

}  // namespace vx
