#pragma once
// A rocket model: a stack of pods with the capsule head on top, hung under a node that spins in
// flight. Shows as many pods as the rocket has, drops the bottom one at each boost, and answers
// the bounds the physics body is aligned by.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

class SpaceshipPod;
class SpaceshipCapsuleHead;
class SpaceshipFX;
class SpaceshipSFX;
namespace vx {
class Collider;
}

class Vesselship : public vx::Component {
public:
    // Setting: the pod slots from the top down; slot 0 holds the capsule (a placeholder in the
    // model), then the boosters downwards. At least 10 entries.
    std::vector<vx::Ref<SpaceshipPod>> m_pods;

    // Runtime.
    std::vector<vx::Ref<SpaceshipPod>> PodList;  // pods in use, top down; [0] is the capsule
    vx::Ref<SpaceshipPod> LastPod;               // the bottom pod, the one that burns
    vx::Ref<SpaceshipFX> FX;
    vx::Ref<SpaceshipSFX> SFX;

    glm::vec3 Position() const;

    void Awake() override;
    void Update() override;

    void Initialize();
    void InstantiateCapsule(const vx::Prefab& capsule);
    void SetPodCount(int count);
    void SetColliderEnabled(bool enabled);
    void OnLaunch();
    void UsePod();
    void OnLand();
    void OnLastBoostUsed();
    glm::vec3 GetBoundsCenter() const;
    glm::vec3 GetBoundsBottom();

    SpaceshipCapsuleHead* CapsuleHead() const;
    vx::Collider* ShipCollider() const;
    float RotateSpeed() const { return m_rotateSpeed; }
    vx::GameObject* RotateNode() const { return m_rotateNode.Get(); }

private:
    struct Box {
        glm::vec3 min{0}, max{0};
    };
    Box PodBounds() const;

    vx::Ref<vx::GameObject> m_bottomNode;  // "ShipBottom"
    vx::Ref<vx::GameObject> m_rotateNode;  // "RotateNode"
    float m_rotateSpeed = 0;               // degrees per second
    vx::Ref<vx::Collider> m_collider;
    vx::Ref<SpaceshipCapsuleHead> m_capsuleHead;
};
