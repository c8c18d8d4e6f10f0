/*
 * Turns the node about y and carries its angle between visits: OnEnterSolarSystem stores it,
 * Initialize puts it back.
 */
#include "game/galaxy/GalaxyRings.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"

float GalaxyRings::Angle() const {
    return transform().LocalEulerAngles().y;
}

void GalaxyRings::Initialize() {
    float stored = Save::GetFloat(SaveKeys::GalaxyRingRotationOffset, 0.0f);
    // A NaN or infinite angle would leave NaN in every later Update, so the turn restarts at zero.
    if (!std::isfinite(stored)) stored = 0;
    glm::vec3 e = transform().LocalEulerAngles();
    e.y = stored;
    transform().SetLocalEulerAngles(e);
}

void GalaxyRings::OnEnterSolarSystem() {
    Save::SetFloat(SaveKeys::GalaxyRingRotationOffset, Angle());
}

void GalaxyRings::Update() {
    if (!m_rotate) return;
    glm::vec3 e = transform().LocalEulerAngles();
    e.y = std::fmod(e.y + vx::Time::DeltaTime() * m_planetRotationSpeed, 360.0f);
    transform().SetLocalEulerAngles(e);
}
