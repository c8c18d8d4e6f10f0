#pragma once
// The little astronaut figure: walks, idles or floats, and can walk over a planet's surface held
// there by a ray towards the planet's centre.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class AnimationPlayer;
class Rigidbody;
}  // namespace vx

class Astronaut : public vx::Component {
  public:
    vx::Ref<vx::Rigidbody> RB;  // only the explosion figures have one

    // Settings.
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_walkClip = "Walk";
    std::string m_idleClip = "Idle";
    std::string m_floatClip = "Float";

    void Move(float speed);
    void Stop();
    void Float();
    // Walks off over the landing planet, then stands.
    void OnLand();
    // Puts the figure on the surface of the planet at target, facing a random way.
    void AlignToPlanet(vx::Transform& target);

    float MoveSpeed() const { return m_moveSpeed; }
    bool Walking() const { return m_moveSpeed > 0; }
    // Length of the surface ray; a planet's surface lies well inside it.
    static constexpr float kSurfaceRay = 10.0f;

    void Start() override;
    void Update() override;

  private:
    vx::Sequence LandSequence();
    // Casts from just above the figure towards centre on the "Planet" layer; on a hit, stands
    // the figure on the surface turned by heading degrees. False on a miss.
    bool StandOnSurface(const glm::vec3& centre, float heading, bool keepRotation);

    float m_moveSpeed = 0;
};
