/*
 * Dresses the home planet in the current theme's model and runs the launch blast as a timed
 * sequence. Initialize has to run before OnLaunch, because it finds the effect that the sequence
 * plays; with no effect found, the sequence just waits and ends.
 */
#include "game/solarsystem/OriginPlanet.h"

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/solarsystem/PlanetParameters.h"
#include "game/solarsystem/SolarSystemThemes.h"
#include "game/solarsystem/VisualFX.h"

namespace {
// Scales all four colour components, alpha included: the white fallback becomes 0.9 in each.
constexpr float kAtmosphereDim = 0.9f;
}

void OriginPlanet::Initialize() {
    const SolarSystemTheme* theme = SolarSystemThemes::GetCurrentTheme();
    vx::GameObject* copy = nullptr;
    if (theme && theme->OriginPlanet) {
        copy = vx::Instantiate(theme->OriginPlanet);
    } else {
        vx::Log::Error("The current theme has no home planet model; the home planet stays bare");
    }
    if (copy) {
        vx::Transform& t = copy->transform();
        t.SetPosition(transform().Position());  // the model keeps its own rotation
        t.SetLocalScale(transform().LocalScale());
        t.SetParent(m_parent ? &m_parent->transform() : &transform(), true);
        const PlanetParameters* params = copy->GetComponentInChildren<PlanetParameters>(true);
        if (vx::MeshRenderer* atmo = m_atmosphere.Get())
            atmo->color = (params ? params->m_atmosphereColor : glm::vec4(1.0f)) * kAtmosphereDim;
    }
    m_ignitionFX = gameObject().GetComponentInChildren<VisualFX>(true);
    // The renderer has no shadow maps, so the home planet's shadow flags have nothing to set.
}

void OriginPlanet::OnLaunch() {
    StartSequence(Ignition());
}

// The effect is fetched again after the wait, since it may have been destroyed during those
// seconds.
vx::Sequence OriginPlanet::Ignition() {
    if (VisualFX* fx = m_ignitionFX.Get()) fx->Play();
    co_await vx::WaitSeconds{kIgnitionSeconds};
    if (VisualFX* fx = m_ignitionFX.Get()) fx->Stop();
}
