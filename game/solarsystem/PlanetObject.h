#pragma once
// One landable planet of the stack: dresses itself from a model and its seeded stream (size,
// sideways offset, spin), shows its stored colony (astronauts, factory and smog stages, flag),
// offers the rocket a fly-by point, turns a touchdown into the landing, and lets the player turn
// it by dragging after a landing on it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/frame/LFSRState.h"
#include "game/solarsystem/DecorativeMotion.h"

namespace vx {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace vx

class PlanetObject : public DecorationComponent {
  public:
    // A rocket touched down on the planet of that 0-based index: the in-flight screen pays and
    // shows the landing bonus.
    static inline vx::Event<int> OnLandingBonus;
    // A rocket has touched down on this planet (after the bonus): the flight lands it here and
    // the world camera turns to the planet.
    static inline vx::Event<PlanetObject&> OnRocketTouchdown;
    // A planet shows its colony: the model its astronaut figures are copied from is asked for
    // (the astronauts' manager answers; no answer, no figures).
    static inline vx::Event<vx::Prefab&> OnColonistModelAsked;

    int Index = 0;
    glm::vec3 FlyByPosition{0};

    // Settings (the planet object model sets them).
    glm::vec2 m_scaleMinMax{2.4f, 3.4f};
    vx::Ref<vx::GameObject> m_localRotateNode;   // model, colony and whatever lands here
    vx::Ref<vx::GameObject> m_playerRotateNode;  // turned by the player's drag
    vx::Ref<vx::MeshRenderer> m_atmosphere;
    vx::Ref<vx::GameObject> m_flag;
    vx::Ref<vx::MeshRenderer> m_flagRenderer;
    vx::Ref<vx::GameObject> m_clouds;
    std::vector<vx::Ref<vx::GameObject>> m_factoryLevels;  // five stages
    std::vector<vx::Ref<vx::GameObject>> m_cloudLevels;    // three smog stages
    bool m_playerRotationEnabled = false;

    // Radius of the planet at scale 1; the collider and the atmosphere are sized from it.
    static constexpr float kModelRadius = 1.0f;
    // The planet's radius in the world, as it is scaled now (framing and layout checks).
    float WorldRadius() const { return kModelRadius * transform().LossyScale().y; }

    void Initialize(int index, LFSRState random, const vx::Prefab& model);
    void SetFlyByPosition(bool even);
    void UpdateFlag();
    void EnableCollider();
    void EnablePlayerRotation() { m_playerRotationEnabled = true; }
    void ParentObject(vx::Transform& node);

    vx::Transform* LocalRotateNode() const {
        return m_localRotateNode ? &m_localRotateNode->transform() : &transform();
    }
    vx::Rigidbody* Body() const { return m_rb.Get(); }
    vx::Collider* PlanetCollider() const { return m_collider.Get(); }
    int Population() const { return m_population; }
    bool FlagShown() const;
    // Stages shown for a stored population: (factory stages, smog stages).
    static glm::ivec2 StagesFor(int population);
    static constexpr int kMaxShownAstronauts = 25;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const vx::Collision& collision) override;

  private:
    void InstantiatePlanet(LFSRState random, const vx::Prefab& model);
    void Rotate(LFSRState random);
    void InstantiateAstronauts(int population);
    void SelectFactoryLevel(int population);
    void RotateClouds();
    void OnPlayerRotation(glm::vec2 delta);
    void LandingBonus();
    vx::Sequence FlagSequence();

    vx::Ref<vx::Rigidbody> m_rb;
    vx::Ref<vx::Collider> m_collider;
    int m_population = 0;
    glm::vec3 m_flagOrigPos{0};
    glm::quat m_flagOrigRot{1, 0, 0, 0};
    vx::Subscription m_dragSub;
};
