#include "game/solarsystem/DecorationPlanetObject.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/galaxy/RandomUtils.h"
#include "game/solarsystem/PlanetLibrary.h"
#include "game/solarsystem/PlanetParameters.h"

namespace {
// The one physics step over which the push acts.
constexpr float kPushStep = 0.02f;
}  // namespace

void DecorationPlanetObject::Initialize(LFSRState random, const vx::Prefab& model, float atmoMul) {
    InstantiatePlanet(random, atmoMul, model);
    const glm::vec3 axis(
        RandomUtils::RangeWithInvert(random, m_rotationMinMax.x, m_rotationMinMax.y),
        RandomUtils::RangeWithInvert(random, m_rotationMinMax.x, m_rotationMinMax.y),
        RandomUtils::RangeWithInvert(random, m_rotationMinMax.x, m_rotationMinMax.y));
    const float k = RandomUtils::RangeWithInvert(random, 2.0f, 5.0f);
    m_spin = axis * k * kPushStep;
    const float r = RandomUtils::RangeWithInvert(random, m_worldRotationRadiusMinMax.x,
                                                 m_worldRotationRadiusMinMax.y);
    m_worldRotationSpeed = RandomUtils::RangeWithInvert(random, m_worldRotationSpeedMinMax.x,
                                                        m_worldRotationSpeedMinMax.y);
    m_worldRotatePoint = transform().Position() + RandomUtils::GetPointInsideSphere(1.0f) * r;
}

void DecorationPlanetObject::InstantiatePlanet(LFSRState random, float atmoMul, vx::Prefab model) {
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
    const float dt = vx::Time::DeltaTime();
    vx::Transform* node = m_localRotateNode ? &m_localRotateNode->transform() : &transform();
    node->Rotate(glm::degrees(m_spin) * dt, vx::Space::World);
    transform().RotateAround(m_worldRotatePoint, glm::vec3(0, 0, 1), m_worldRotationSpeed * dt);
}
