/*
 * Builds a backdrop body once and then poses it from the time elapsed since it was placed.
 * Initialize hangs the model, scales and shifts the object, draws its spin and orbit, and records
 * the starting pose; Update turns the elapsed time into a position and rotation through Pose.
 * Since nothing is accumulated from frame to frame, skipped frames cause no drift.
 */
#include "game/solarsystem/DecorationPlanetObject.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/PlanetLibrary.h"
#include "game/solarsystem/PlanetParameters.h"

namespace {
// The one physics step over which the push acts.
constexpr float kPushStep = 0.02f;
}  // namespace

void DecorationPlanetObject::Initialize(LFSRState random, const vx::Prefab& model, float atmoMul) {
    // Must come first: it scales and shifts this object, and the orbit point and start pose below
    // are taken from the shifted position. It works on its own copy of the generator state, so its
    // draws do not advance the one used here.
    InstantiatePlanet(random, atmoMul, model);
    const glm::vec3 axis(
        RandomUtils::RangeWithInvert(random, m_rotationMinMax.x, m_rotationMinMax.y),
        RandomUtils::RangeWithInvert(random, m_rotationMinMax.x, m_rotationMinMax.y),
        RandomUtils::RangeWithInvert(random, m_rotationMinMax.x, m_rotationMinMax.y));
    const float k = RandomUtils::RangeWithInvert(random, 2.0f, 5.0f);
    // An axis entry of 8 with k = 5 gives 8 * 5 * 0.02 = 0.8 radians per second about that axis.
    m_spin = axis * k * kPushStep;
    const float r = RandomUtils::RangeWithInvert(random, m_worldRotationRadiusMinMax.x,
                                                 m_worldRotationRadiusMinMax.y);
    m_worldRotationSpeed = RandomUtils::RangeWithInvert(random, m_worldRotationSpeedMinMax.x,
                                                        m_worldRotationSpeedMinMax.y);
    // This point is drawn without the generator state, so the same state does not fix the orbit's
    // centre.
    m_worldRotatePoint = transform().Position() + RandomUtils::GetPointInsideSphere(1.0f) * r;
    m_placedAt = vx::Time::TimeSinceStart();
    m_startPosition = transform().Position();
    m_startRotation = transform().Rotation();
    vx::Transform* node = m_localRotateNode ? &m_localRotateNode->transform() : &transform();
    m_startNodeRotation = node->Rotation();
    m_motion.WatchUnder(gameObject());
}

void DecorationPlanetObject::InstantiatePlanet(LFSRState random, float atmoMul, vx::Prefab model) {
    // An asteroid replaces the caller's model with one from the library; without a library the
    // caller's model is kept.
    if (m_type == Type::Asteroid)
        if (PlanetLibrary* lib = PlanetLibrary::Instance()) model = lib->GetRandomAsteroid(random);
    vx::Transform* node = m_localRotateNode ? &m_localRotateNode->transform() : &transform();
    if (vx::GameObject* copy = vx::Instantiate(model, node)) {
        copy->transform().SetLocalPosition(glm::vec3(0));
        copy->transform().SetLocalScale(glm::vec3(1));
        if (m_atmosphere)
            if (PlanetParameters* p = copy->GetComponentInChildren<PlanetParameters>(true))
                m_atmosphere->color = p->m_atmosphereColor * atmoMul;
    }
    const float s = RandomUtils::Range(random, m_scaleMinMax.x, m_scaleMinMax.y);
    transform().SetLocalScale(glm::vec3(s));
    const float dx = RandomUtils::Range(random, m_posXMinMax.x, m_posXMinMax.y);
    const float dz = RandomUtils::Range(random, m_posZMinMax.x, m_posZMinMax.y);
    transform().Translate(glm::vec3(dx, 0, dz), vx::Space::World);
}

void DecorationPlanetObject::Update() {
    if (RestWhileUndrawn()) return;
    if (m_motion.Due()) Pose(float(vx::Time::TimeSinceStart() - m_placedAt));
}

// A slow orbit about the world's Z axis through m_worldRotatePoint, and a spin: the spin turns the
// model (its node) about its own centre at m_spin radians per second, on top of the orbit's turn.
void DecorationPlanetObject::Pose(float seconds) {
    // The speed is in degrees per second: at 0.5, a full circle takes 720 seconds.
    const float orbitAngle = glm::radians(m_worldRotationSpeed) * seconds;
    const glm::quat orbit = glm::angleAxis(orbitAngle, glm::vec3(0, 0, 1));
    transform().SetPosition(m_worldRotatePoint + orbit * (m_startPosition - m_worldRotatePoint));
    const glm::vec3 turn = m_spin + glm::vec3(0, 0, glm::radians(m_worldRotationSpeed));
    const float rate = glm::length(turn);
    const glm::quat spin =
        rate > 1e-6f ? glm::angleAxis(rate * seconds, turn / rate) : glm::quat(1, 0, 0, 0);
    // With a separate node, this object is turned first and the node's world rotation set after
    // it; in the other order the parent's turn would carry the node along and add the orbit twice.
    if (m_localRotateNode) {
        transform().SetRotation(orbit * m_startRotation);
        m_localRotateNode->transform().SetRotation(spin * m_startNodeRotation);
    } else {
        transform().SetRotation(spin * m_startRotation);
    }
}
