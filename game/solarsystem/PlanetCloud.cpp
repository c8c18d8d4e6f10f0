#include "game/solarsystem/PlanetCloud.h"

#include "engine/core/Transform.h"
#include "engine/platform/TrueRandom.h"

void PlanetCloud::Start() {
    const float m = m_maxRotateSpeed;
    const float x = vx::TrueRandom::Range(-m, m);
    const float y = vx::TrueRandom::Range(-m, m);
    const float z = vx::TrueRandom::Range(-m, m);
    m_cloudRotateSpeed = glm::vec3(x, y, z);
}

// Per frame, not per second, as the layers were tuned: the drift is a cosmetic wobble. Turned by
// the step rather than by rewriting the Euler angles, which would jump at the poles.
void PlanetCloud::Update() {
    transform().Rotate(m_cloudRotateSpeed, vx::Space::Self);
}
