#pragma once
// Base of the sphere, box and capsule colliders. A collider belongs to the nearest enabled
// Rigidbody on its object or above it (and moves with that body); without one it is static: it
// stays where its Transform puts it, following the Transform when game code moves it. The
// Transform's lossy scale scales the shape. A trigger reports overlaps and pushes nothing.
//
// Callbacks: after each physics step, OnCollisionEnter / OnTriggerEnter go to every component of
// the collider's object (and of its rigidbody's object when that is another one) once when a
// pair of colliders starts touching; a pair that stays in contact does not report again until it
// has separated. As in the usual game-engine model, components that are disabled still receive
// them (so a callback can enable a behaviour), but inactive objects never do.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace vx {

class Rigidbody;
class PhysicsWorld;
namespace detail {
class PhysicsScene;
struct BodyRecord;
}  // namespace detail

// The geometry of a collider in its object's local space, before scaling.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0};
    float radius = 0.5f;  // sphere, capsule
    glm::vec3 size{1};    // box: full edge lengths
    float height = 2.0f;  // capsule: total length including both caps
    int direction = 1;    // capsule axis: 0 = X, 1 = Y, 2 = Z
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // The nearest enabled, active Rigidbody on this object or one of its parents, or none.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Subclasses call this when their geometry changes.
    void ShapeChanged();

  private:
    friend class detail::PhysicsScene;
    bool m_isTrigger = false;

    // Simulation bookkeeping, owned by the physics scene.
    detail::PhysicsScene* m_scene = nullptr;
    std::size_t m_registryIndex = 0;
    detail::BodyRecord* m_record = nullptr;  // own record (static, trigger) or the body's
    int m_childIndex = 0;                    // index in the body's compound shape
    Rigidbody* m_boundBody = nullptr;
    bool m_boundAsTrigger = false;
    bool m_shapeDirty = true;
    int m_cachedLayer = 0;
    std::uint64_t m_ancestry = 0;
    glm::vec3 m_cachedScale{1};
    glm::vec3 m_cachedPosition{0};  // static/trigger: world pose; on a body: pose relative to it
    glm::quat m_cachedRotation{1, 0, 0, 0};
};

}  // namespace vx
