#include "game/solarsystem/PlanetCloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/TrueRandom.h"

void PlanetCloud::Start() {
    const float m = m_maxRotateSpeed;
    const float x = vx::TrueRandom::Range(-m, m);
    const float y = vx::TrueRandom::Range(-m, m);
    const float z = vx::TrueRandom::Range(-m, m);
    m_cloudRotateSpeed = glm::vec3(x, y, z);
    m_startFrame = vx::Time::FrameCount();
    m_startRotation = transform().LocalRotation();
    m_motion.WatchUnder(gameObject());
}

// Per frame, not per second, as the layers were tuned: the drift is a cosmetic wobble. The same
// small turn repeated n times is one turn about its axis by n times its angle.
void PlanetCloud::Update() {
    if (RestWhileUndrawn() || !m_motion.Due()) return;
    const glm::quat step = vx::Transform::Euler(m_cloudRotateSpeed);
    const float frames = float(vx::Time::FrameCount() - m_startFrame);
    const float angle = glm::angle(step);
    if (angle < 1e-7f) return;
    transform().SetLocalRotation(m_startRotation * glm::angleAxis(angle * frames, glm::axis(step)));
}
