/*
 * Builds galaxy scenery in code: a glowing star, a miniature planet system, a ring effect, spiral
 * dust and a small ship. Each function creates new objects under the given parent, while meshes
 * and materials are static and shared by all copies, so an object's own colour belongs on its
 * renderer and not on the material. Planet systems and dust draw from a seeded generator: the same
 * seed gives the same picture, but adding, dropping or moving a draw changes everything drawn
 * after it.
 */
#include "game/content/GalaxyModels.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/RocketArt.h"
#include "game/frame/LFSRState.h"
#include "game/frame/RandomUtils.h"

namespace GalaxyModels {

namespace {

// The material stays white, so each user tints it through its renderer's colour. It is created on
// first use and serves the star glow, the dust and the ship's engine.
vx::MaterialPtr GlowDisc() {
    static vx::MaterialPtr m = [] {
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::Additive, glm::vec4(1));
        mat->texture = RocketArt::SoftDot();
        mat->billboard = true;
        mat->doubleSided = true;
        mat->fog = false;
        return mat;
    }();
    return m;
}

vx::MaterialPtr Core() {
    static vx::MaterialPtr m = std::make_shared<vx::Material>(vx::MaterialMode::Unlit, glm::vec4(1));
    return m;
}

// Shared by the orbits and the burst ring. These are flat, so both sides are drawn and they can be
// seen from above and below.
vx::MaterialPtr OrbitLine() {
    static vx::MaterialPtr m = [] {
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::Additive, glm::vec4(1, 1, 1, 0.35f));
        mat->doubleSided = true;
        mat->fog = false;
        return mat;
    }();
    return m;
}

// Returns the renderer, so callers can go straight on to place and scale the part through its
// transform.
vx::MeshRenderer* Part(vx::Transform* parent, const char* name, const vx::MeshPtr& mesh,
                       const vx::MaterialPtr& material, const glm::vec4& color) {
    vx::GameObject* go = vx::GameObject::Create(name, parent);
    auto* mr = go->AddComponent<vx::MeshRenderer>();
    mr->mesh = mesh;
    mr->material = material;
    mr->color = color;
    return mr;
}

// The palette of the little planets: the same cheerful families as the solar systems' worlds.
const glm::vec4 kPlanetColors[] = {
    {0.35f, 0.75f, 1.0f, 1}, {1.0f, 0.55f, 0.25f, 1}, {0.55f, 0.9f, 0.4f, 1},
    {0.95f, 0.35f, 0.55f, 1}, {1.0f, 0.85f, 0.35f, 1}, {0.7f, 0.5f, 1.0f, 1},
};

}  // namespace

vx::GameObject* StarBody(vx::Transform* parent) {
    static vx::MeshPtr quad = vx::MeshFactory::Quad(1, 1);
    static vx::MeshPtr core = vx::MeshFactory::Icosphere(0.5f, 2);
    vx::GameObject* body = vx::GameObject::Create("StarBody", parent);
    // The glow is nearly three times as wide as the core (1.6 against 0.55), which leaves a wide
    // halo around it.
    Part(&body->transform(), "Glow", quad, GlowDisc(), glm::vec4(1))->transform().SetLocalScale(glm::vec3(1.6f));
    Part(&body->transform(), "Core", core, Core(), glm::vec4(1))->transform().SetLocalScale(glm::vec3(0.55f));
    return body;
}

vx::GameObject* PlanetSystem(vx::Transform* parent, int seed) {
    static vx::MeshPtr sphere = vx::MeshFactory::Icosphere(0.5f, 2);
    static vx::MeshPtr orbit = vx::MeshFactory::Ring(0.97f, 1.0f, 64);
    vx::GameObject* root = vx::GameObject::Create("SolarSystemModel", parent);
    // Spreads neighbouring seeds apart: seed 0 starts at 13 and seed 1 at 7932.
    LFSRState r(seed * 7919 + 13);
    const int planets = 2 + RandomUtils::Range(r, 0, 4);
    float radius = 0.55f;
    for (int i = 0; i < planets; ++i) {
        // The radius only grows, so orbits never cross: the first lies between 0.70 and 0.81, and
        // each later one is at least 0.15 farther out.
        radius += RandomUtils::Range(r, 0.15f, 0.26f);
        vx::MeshRenderer* ring = Part(&root->transform(), "Orbit", orbit, OrbitLine(), glm::vec4(1));
        // The ring mesh has an outer radius of 1, so its scale is the orbit radius, and the line
        // gets thicker in proportion.
        ring->transform().SetLocalScale(glm::vec3(radius, 1, radius));
        const float a = RandomUtils::Range(r, 0.0f, 6.2831853f);
        // The table has six entries, 0 to 5, so this relies on the integer range leaving out its
        // upper end. Keep the bound equal to the table's length.
        const glm::vec4 color = kPlanetColors[RandomUtils::Range(r, 0, 6)];
        vx::MeshRenderer* p = Part(&root->transform(), "Planet", sphere, RocketArt::Lit(), color);
        // Uses the same radius as the ring's scale, which puts the planet on its line.
        p->transform().SetLocalPosition({std::cos(a) * radius, 0, std::sin(a) * radius});
        p->transform().SetLocalScale(glm::vec3(RandomUtils::Range(r, 0.16f, 0.3f)));
    }
    return root;
}

vx::GameObject* Burst(vx::Transform* parent, const glm::vec4& color) {
    static vx::MeshPtr ring = vx::MeshFactory::Ring(0.8f, 1.0f, 48);
    vx::GameObject* go = vx::GameObject::Create("LandFX", parent);
    Part(&go->transform(), "Ring", ring, OrbitLine(), color);
    // Handed over switched off: the caller has to activate it for the ring to show.
    go->SetActive(false);
    return go;
}

void GalaxyDust(vx::Transform* parent, float radius) {
    static vx::MeshPtr quad = vx::MeshFactory::Quad(1, 1);
    vx::GameObject* dust = vx::GameObject::Create("GalaxyDust", parent);
    // A fixed seed, so the dust is laid out the same way every time.
    LFSRState r(4242);
    // Two spiral arms of soft violet and blue puffs, denser toward the core.
    // Few, small puffs: each is drawn over everything under it, and fill is what a phone pays.
    for (int i = 0; i < 24; ++i) {
        // Position along the arm, from 0 to 11/12. The first twelve puffs form one arm, and the
        // other twelve repeat the steps half a turn away.
        const float t = float(i % 12) / 12.0f;
        const float arm = (i < 12 ? 0.0f : 3.14159f);
        // The angle grows with the distance, which winds the arm: by its last puff it has turned
        // about 4.8 radians, roughly three quarters of a circle.
        const float angle = arm + t * 5.2f + RandomUtils::Range(r, -0.25f, 0.25f);
        // Runs from 0.08 to about 0.95 of the radius. The random shift of 0.6 does not scale with
        // the radius, so it scatters a small galaxy relatively more.
        const float d = radius * (0.08f + 0.95f * t) + RandomUtils::Range(r, -0.6f, 0.6f);
        const glm::vec4 color = glm::mix(glm::vec4(0.55f, 0.35f, 1.0f, 0.2f),
                                         glm::vec4(0.25f, 0.6f, 1.0f, 0.16f), t);
        vx::MeshRenderer* puff = Part(&dust->transform(), "Dust", quad, GlowDisc(), color);
        puff->transform().SetLocalPosition({std::cos(angle) * d, -0.4f, std::sin(angle) * d});
        // Puffs shrink outwards, the factor going from 1.3 at the core to 0.75 at the end of the
        // arm.
        puff->transform().SetLocalScale(glm::vec3(RandomUtils::Range(r, 1.5f, 2.2f) * (1.3f - t * 0.6f)));
    }
    // One warm puff sized to the galaxy marks the centre, at the same height as the arms.
    vx::MeshRenderer* core = Part(&dust->transform(), "Core", quad, GlowDisc(), {1.0f, 0.75f, 0.5f, 0.22f});
    core->transform().SetLocalPosition({0, -0.4f, 0});
    core->transform().SetLocalScale(glm::vec3(radius * 0.28f));
}

vx::GameObject* Ship(vx::Transform* parent) {
    static vx::MeshPtr body = vx::MeshFactory::Cone(0.18f, 0.7f, 10, true, 0.05f);
    static vx::MeshPtr fin = vx::MeshFactory::Box({0.5f, 0.04f, 0.2f});
    static vx::MeshPtr quad = vx::MeshFactory::Quad(1, 1);
    vx::GameObject* node = vx::GameObject::Create("ShipModel", parent);
    node->transform().SetLocalScale(glm::vec3(1.6f));  // reads at the follow camera's distance
    vx::MeshRenderer* hull = Part(&node->transform(), "Hull", body, RocketArt::Lit(), RocketArt::Color::Hull);
    hull->transform().SetLocalEulerAngles({90, 0, 0});  // the cone's tip points forward
    Part(&node->transform(), "Fins", fin, RocketArt::Lit(), RocketArt::Accent(3))
        ->transform()
        .SetLocalPosition({0, 0, -0.2f});
    vx::MeshRenderer* flame = Part(&node->transform(), "Engine", quad, GlowDisc(), RocketArt::Color::FlameEdge);
    // Forward is +z, so the engine glow sits behind the hull and the fins.
    flame->transform().SetLocalPosition({0, 0, -0.4f});
    flame->transform().SetLocalScale(glm::vec3(0.6f));
    // The trail sits on the ship's root node, so it follows the ship's path. It narrows to zero
    // width and fades to zero alpha, so its old end vanishes without a visible cut.
    auto* trail = node->AddComponent<vx::TrailRenderer>();
    trail->time = 1.6f;
    trail->startWidth = 0.12f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.05f;
    trail->startColor = {1.0f, 0.75f, 0.35f, 0.9f};
    trail->endColor = {0.6f, 0.4f, 1.0f, 0.0f};
    return node;
}

}  // namespace GalaxyModels
