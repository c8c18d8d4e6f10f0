#pragma once
// What a collision-begin callback learns about the contact. Pointers stay valid for the rest of
// the frame (destruction is deferred); keep Ref<> for anything held longer.

#include <glm/glm.hpp>
#include <vector>

namespace vx {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};   // unit, pointing from the other collider towards this one
    float separation = 0;  // distance between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's rigidbody, or none for a static one
    Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this one's, as they met (before the step resolved it).
    glm::vec3 relativeVelocity{0};
    // Total impulse the step applied to resolve the contact, in the direction of the normals.
    glm::vec3 impulse{0};

    // The other rigidbody's transform when there is one, else the other collider's.
    Transform* transform() const;
};

}  // namespace vx
