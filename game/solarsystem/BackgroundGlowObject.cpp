/*
 * Places one glow at a random spot, size and angle behind the planets, tints it by its height and
 * then turns it slowly. Initialize has to run first, since Update works from the start rotation,
 * speed and time it records.
 */
#include "game/solarsystem/BackgroundGlowObject.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/BackgroundColors.h"
#include "game/solarsystem/PlanetManager.h"

void BackgroundGlowObject::Initialize(LFSRState random) {
    // Hides all shapes first, so that a repeated call does not leave an earlier pick showing.
    for (auto& g : m_glowObjects)
        if (g) g->SetActive(false);
    if (!m_glowObjects.empty()) {
        const int pick = RandomUtils::Range(random, 0, int(m_glowObjects.size()));
        if (vx::GameObject* shown = m_glowObjects[std::size_t(pick)].Get()) {
            shown->SetActive(true);
            m_renderer = shown->GetComponent<vx::MeshRenderer>();
        }
    }
    vx::Transform& t = transform();
    const float x = RandomUtils::Range(random, -55.0f, 55.0f);
    const float z = RandomUtils::Range(random, 100.0f, 225.0f);
    t.SetPosition(glm::vec3(x, t.Position().y, z));
    const float sx = RandomUtils::Range(random, m_scaleMinMax.x, m_scaleMinMax.y);
    const float sy = RandomUtils::Range(random, m_scaleMinMax.x, m_scaleMinMax.y);
    t.SetLocalScale(glm::vec3(sx, sy, 1));
    const int a = RandomUtils::Range(random, 0, 360);
    t.SetEulerAngles(glm::vec3(0, 0, float(a)));
    m_rotateSpeed = RandomUtils::Range(random, -6.0f, 6.0f);
    // Needs the renderer chosen above; without one, SetColors does nothing.
    SetColors();
    m_placedAt = vx::Time::TimeSinceStart();
    // Taken after the random angle is set, as Update adds its turn to this rotation.
    m_startRotation = t.LocalRotation();
    if (m_renderer) m_motion.Watch({m_renderer.Get()});
}

void BackgroundGlowObject::SetColors() {
    if (!m_renderer) return;
    // A height of 0 would divide by zero, so 1 stands in. A glow at y = 30 with a height of 120
    // reads the gradient at 0.25.
    const float h = PlanetManager::LastPlanetHeight > 0 ? PlanetManager::LastPlanetHeight : 1.0f;
    m_renderer->color = BackgroundColors::GetGlowColorByIndex(transform().Position().y / h);
}

void BackgroundGlowObject::Update() {
    if (RestWhileUndrawn() || !m_motion.Due()) return;
    // Computed from the elapsed time rather than added up per frame, so skipped updates do not
    // matter: 6 degrees per second gives 60 after 10 seconds.
    const float degrees = m_rotateSpeed * float(vx::Time::TimeSinceStart() - m_placedAt);
    transform().SetLocalRotation(m_startRotation * vx::Transform::Euler(glm::vec3(0, 0, degrees)));
}
