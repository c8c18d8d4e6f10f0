/*
 * Builds the backdrop one frame after Start, in one go, from four states shuffled out of the
 * current seed, then sets the light. Each builder works on its own state, so a change in how many
 * numbers one draws leaves the layouts of the others alone. The glows must come before the
 * lighting, which tints those collected in m_glowObjects. Update then recolours the fog and sky
 * from the camera's position while the renderer is drawing.
 */
#include "game/flight/BackgroundManager.h"

#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/SceneObjectManager.h"
#include "game/frame/Constants.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/BackgroundColors.h"
#include "game/solarsystem/BackgroundGlowObject.h"
#include "game/solarsystem/BackgroundStarObject.h"
#include "game/solarsystem/DecorationPlanetObject.h"
#include "game/solarsystem/PlanetLibrary.h"

void BackgroundManager::Start() {
    // A duplicate builds nothing, or a second backdrop would stand among the first.
    if (IsDuplicate()) return;
    StartSequence(BuildSequence());
}

vx::Sequence BackgroundManager::BuildSequence() {
    co_await vx::NextFrame{};
    const LFSRState base(Constants::CurrentSeed);
    InstantiateBGPlanets(base.Shuffle(1));
    InstantiateFGPlanets(base.Shuffle(2));
    InstantiateStars(base.Shuffle(3));
    InstantiateGlows(base.Shuffle(4));
    InitializeLighting();
    // Set after the last step, so Built() stays false through the waiting frame and turns true
    // with the lighting already in place.
    m_built = true;
}

vx::Transform* BackgroundManager::Parent(vx::Ref<vx::GameObject> anchor) {
    // Without the scene's registry the backdrop hangs under this object.
    return anchor ? &anchor->transform() : &transform();
}

void BackgroundManager::InstantiateBGPlanets(LFSRState given) {
    SceneObjectManager* reg = SceneObjectManager::Instance();
    // w advances with its draws while `given` stays as it came, so the state shuffled for planet i
    // depends only on the seed and i.
    LFSRState w = given;
    const int n = RandomUtils::Range(w, 4, 6);
    float h = 0;
    for (int i = 0; i < n; ++i) {
        vx::GameObject* go =
            vx::Instantiate(m_bgPlanetModel, glm::vec3(0, h, 0), glm::quat(1, 0, 0, 0),
                            Parent(reg ? reg->BGPlanetParent : nullptr));
        // Picked outside the null check, like the height step below, so a copy that could not be
        // made does not shift the later planets.
        const vx::Prefab model = PlanetLibrary::GetNextDecorationPlanet(w);
        if (go)
            if (auto* d = go->GetComponent<DecorationPlanetObject>())
                d->Initialize(given.Shuffle(i), model, 0.45f);
        // The planets stack upward from 0: with steps of 7 to 15, the third stands between 14 and
        // 30.
        h += RandomUtils::Range(w, 7.0f, 15.0f);
    }
}

void BackgroundManager::InstantiateFGPlanets(LFSRState w) {
    SceneObjectManager* reg = SceneObjectManager::Instance();
    const BoxVolume box = reg ? reg->AsteroidBounds : BoxVolume{};
    const int n = RandomUtils::Range(w, 50, 100);
    for (int i = 0; i < n; ++i) {
        // Twice the box size as the half-extent: the asteroids spread wider than the box.
        const glm::vec3 p = box.center + RandomUtils::GetPointInCube(w, box.size * 2.0f);
        vx::GameObject* go = vx::Instantiate(m_fgPlanetModel, p, glm::quat(1, 0, 0, 0),
                                             Parent(reg ? reg->FGPlanetParent : nullptr));
        if (go)
            if (auto* d = go->GetComponent<DecorationPlanetObject>()) d->Initialize(w, {}, 1.0f);
    }
}

void BackgroundManager::InstantiateStars(LFSRState w) {
    SceneObjectManager* reg = SceneObjectManager::Instance();
    const int n = RandomUtils::Range(w, 100, 150);
    // Drawn apart from w, so the look shared by all the small stars does not disturb the positions
    // that follow from the seed.
    const int variant = Constants::GetTrueRandomInt(0, 4);
    const BoxVolume small = reg ? reg->StarSmallBounds : BoxVolume{};
    std::vector<BackgroundStarObject*> made;
    for (int i = 0; i < n; ++i) {
        // Half the box size as the half-extent fills the box exactly: a size of 10 reaches 5 to
        // either side of the centre.
        const glm::vec3 p = small.center + RandomUtils::GetPointInCube(w, small.size * 0.5f);
        vx::GameObject* go = vx::Instantiate(m_starSmallModel, p, glm::quat(1, 0, 0, 0),
                                             Parent(reg ? reg->StarSmallParent : nullptr));
        if (go)
            if (auto* s = go->GetComponent<BackgroundStarObject>()) {
                s->Initialize(w, variant);
                made.push_back(s);
            }
    }
    // The big stars go on with the same w, so their number and places depend on the draws made for
    // the small ones.
    const int m = RandomUtils::Range(w, 10, 25);
    const BoxVolume big = reg ? reg->StarBigBounds : BoxVolume{};
    for (int i = 0; i < m; ++i) {
        const glm::vec3 p = big.center + RandomUtils::GetPointInCube(w, big.size * 0.5f);
        vx::GameObject* go = vx::Instantiate(m_starBigModel, p, glm::quat(1, 0, 0, 0),
                                             Parent(reg ? reg->StarBigParent : nullptr));
        if (go)
            if (auto* s = go->GetComponent<BackgroundStarObject>()) {
                s->Initialize(w, 0);
                made.push_back(s);
            }
    }
    // Made one after another, nothing else between them: they count their checks together.
    BackgroundStarObject::Flock(made);
}

// The glow list is static and outlives this object, so it is emptied first; otherwise entries of
// an earlier scene would stay in it.
void BackgroundManager::InstantiateGlows(LFSRState given) {
    SceneObjectManager* reg = SceneObjectManager::Instance();
    LFSRState w = given;
    float h = -50;
    // The glows the lighting tints: the ones made here, the only glows of the scene (a search
    // of the whole world for them cost more than making them).
    m_glowObjects.clear();
    for (int i = 0; i < 70; ++i) {
        vx::GameObject* go = vx::Instantiate(m_glowModel, glm::vec3(0, h, 0), glm::quat(1, 0, 0, 0),
                                             Parent(reg ? reg->GlowParent : nullptr));
        // From -50 in steps of 5 to 30, the last of the seventy glows ends up between 295 and
        // 2020.
        h += RandomUtils::Range(w, 5.0f, 30.0f);
        if (go)
            if (auto* g = go->GetComponent<BackgroundGlowObject>()) {
                g->Initialize(given.Shuffle(i));
                // A glow that is hidden now is initialized but not listed, so InitializeLighting
                // does not tint it.
                if (go->ActiveInHierarchy()) m_glowObjects.emplace_back(g);
            }
    }
}

void BackgroundManager::InitializeLighting() {
    const ThemeParameters& theme = BackgroundColors::Theme;
    vx::RenderSettings::ambientMode = vx::AmbientMode::Trilight;
    vx::RenderSettings::ambientSkyColor = glm::vec3(theme.SkyColor);
    vx::RenderSettings::ambientEquatorColor = glm::vec3(theme.EquatorColor);
    vx::RenderSettings::ambientGroundColor = glm::vec3(theme.GroundColor);
    for (auto& g : m_glowObjects)
        if (g) g->SetColors();
    // Sets one light from the theme; the direction's x and y become the first two Euler angles and
    // the third stays 0. A light that is not set is skipped.
    const auto light = [](vx::Light* l, glm::vec4 color, float intensity, glm::vec2 dir) {
        if (!l) return;
        l->color = glm::vec3(color);
        l->intensity = intensity;
        l->transform().SetEulerAngles(glm::vec3(dir.x, dir.y, 0));
    };
    light(m_lightPrimary.Get(), theme.PLightColor, theme.PLightIntensity, theme.PLightDirection);
    light(m_lightSecondary.Get(), theme.SLightColor, theme.SLightIntensity, theme.SLightDirection);
}

void BackgroundManager::Update() {
    // The sky's and the fog's colours are only seen.
    if (IsDuplicate() || !vx::Renderer::IsDrawing()) return;
    WorldCamera* cam = WorldCamera::Instance();
    // Without a world camera the fog takes the colour for 0 and the sky is left as it is.
    const float t = cam ? cam->NormalizedWorldPosition() : 0.0f;
    const glm::vec4 bg = BackgroundColors::GetBGColorByIndex(t);
    // Half the background colour times the theme's factor: a channel of 0.8 with a factor of 1
    // gives 0.4.
    vx::RenderSettings::fogColor =
        glm::vec3(bg) * 0.5f * BackgroundColors::Theme.FogColorMultiplier;
    if (cam) {
        cam->SetBGColor(bg);
        // The top of the sky is the colour of the height it shows, not one colour all flight.
        cam->SetBGTopColor(BackgroundColors::GetBGColorByIndex(cam->NormalizedViewTop()));
    }
}
