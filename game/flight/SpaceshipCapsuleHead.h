#pragma once
// The capsule on top of the rocket: a pod with a shield that covers it in flight and is shed
// after the last pod, a base ring, and feet that open on touchdown. Its collider is the rocket's
// only collider.

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "game/flight/SpaceshipPod.h"

namespace vx {
class Collider;
class Rigidbody;
}  // namespace vx

class SpaceshipCapsuleHead : public SpaceshipPod {
public:
    // Settings.
    vx::TexturePtr m_capsuleIcon;  // shown by the capsule buttons
    vx::Ref<vx::GameObject> m_base;
    vx::Ref<vx::Rigidbody> m_shield;  // kinematic while it covers the capsule
    vx::Ref<vx::GameObject> m_feet;

    // Runtime.
    vx::Ref<vx::Collider> Collider;

    void Awake() override;
    void Initialize();
    // How a found capsule is presented: base and feet shown, no shield.
    void SetPopupState();
    void OnLand();
    void OnLastBoostUsed();
};
