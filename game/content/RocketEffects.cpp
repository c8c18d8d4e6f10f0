/*
 * Describes particle effects as prefabs: functions that build a fresh object tree under the parent
 * they are given, so nothing exists until one is called. Each build makes a root with a VisualFX,
 * then hangs particle systems under it, each registered in that VisualFX and set not to play by
 * itself. One-shot systems turn looping off and emit in timed bursts; the flames and the boost
 * exhaust emit at a steady rate. The trail is the exception: AddTrail creates its object at once
 * and has no VisualFX.
 */
#include "game/content/RocketEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/RocketArt.h"
#include "game/solarsystem/VisualFX.h"

namespace RocketEffects {

namespace {

using vx::ColorKeys;
using vx::FloatKeys;
using vx::ParticleSystem;

// A particle child of an effect root; the cone of a system faces its local +Z.
ParticleSystem* AddSystem(vx::GameObject* root, VisualFX* fx, const std::string& name,
                          const glm::vec3& euler) {
    vx::GameObject* go = vx::GameObject::Create(name, &root->transform());
    go->transform().SetLocalEulerAngles(euler);
    auto* ps = go->AddComponent<ParticleSystem>();
    // No system starts by itself. The VisualFX on the root receives a reference to each one
    // instead, so a system created without this helper would have to be added to m_particles by
    // hand.
    ps->playOnAwake = false;
    fx->m_particles.push_back(vx::Ref<ParticleSystem>(ps));
    return ps;
}

VisualFX* MakeRoot(vx::Transform* parent, const std::string& name, vx::GameObject*& root) {
    root = vx::GameObject::Create(name, parent);
    return root->AddComponent<VisualFX>();
}

// Local +Z of a child turned by this points down the rocket (its -Y).
constexpr glm::vec3 kDown{90, 0, 0};
constexpr glm::vec3 kUp{-90, 0, 0};

ColorKeys Fade(const glm::vec4& mid) {
    // Alpha reaches zero exactly at the end of life, so particles fade out instead of popping off;
    // mid is the look at half life.
    return ColorKeys{{0.0f, glm::vec4(1)}, {0.5f, mid}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

// A flame: a white-yellow core inside an orange edge with a soft glow at the nozzle. `travel`
// scales distances and speeds (the big flame is mounted at scale 5), `size` the sprites.
vx::GameObject* BuildFlame(vx::Transform* parent, const std::string& name, float travel,
                           float size) {
    vx::GameObject* root = nullptr;
    VisualFX* fx = MakeRoot(parent, name, root);

    // The hottest part is the narrowest and shorter than the edge: a 5 degree cone whose particles
    // cover at most 9 * 0.26 = 2.34 units times travel while they shrink to 35% of their size.
    ParticleSystem* core = AddSystem(root, fx, "Core", kDown);
    core->startLifetime = {0.18f, 0.26f};
    core->startSpeed = {7.0f * travel, 9.0f * travel};
    core->startSize = {0.55f * size, 0.75f * size};
    core->startColor = vx::ColorRange(RocketArt::Color::FlameCore);
    core->colorOverLifetime = ColorKeys{{0.0f, glm::vec4(1, 1, 1, 1)},
                                        {0.6f, glm::vec4(1, 0.7f, 0.3f, 0.8f)},
                                        {1.0f, glm::vec4(1, 0.4f, 0.1f, 0)}};
    core->sizeOverLifetime = FloatKeys{{0.0f, 1.0f}, {1.0f, 0.35f}};
    core->rateOverTime = 70;
    core->shapeRadius = 0.05f * travel;
    core->shapeAngle = 5;

    // Slower but longer-lived than the core, so it reaches further, up to 7 * 0.4 = 2.8 units
    // times travel, and its wider cone leaves an orange rim around the core.
    ParticleSystem* edge = AddSystem(root, fx, "Edge", kDown);
    edge->startLifetime = {0.25f, 0.4f};
    edge->startSpeed = {5.0f * travel, 7.0f * travel};
    edge->startSize = {0.9f * size, 1.2f * size};
    edge->startColor = vx::ColorRange(RocketArt::Color::FlameEdge);
    edge->colorOverLifetime = Fade(glm::vec4(1, 0.6f, 0.4f, 0.6f));
    edge->sizeOverLifetime = FloatKeys{{0.0f, 0.8f}, {0.4f, 1.0f}, {1.0f, 0.4f}};
    edge->rateOverTime = 45;
    edge->shapeRadius = 0.1f * travel;
    edge->shapeAngle = 11;

    ParticleSystem* glow = AddSystem(root, fx, "Glow", kDown);
    glow->startLifetime = {0.2f, 0.25f};
    glow->startSpeed = {0.5f * travel};
    glow->startSize = {2.0f * size, 2.4f * size};
    glow->startColor = vx::ColorRange(glm::vec4(1, 0.65f, 0.25f, 0.45f));
    glow->colorOverLifetime = Fade(glm::vec4(1, 1, 1, 0.7f));
    // At 16 a second and at least 0.2 s of life, about three sprites overlap at a time, which
    // keeps the halo continuous. They drift at most 0.125 units times travel and so stay at the
    // nozzle.
    glow->rateOverTime = 16;
    glow->shapeRadius = 0;
    glow->shapeAngle = 0;
    return root;
}

}  // namespace

vx::Prefab ThrustFXModel() {
    // Travel 0.2 undoes the mount scale of 5: core speed becomes 1.4 to 1.8 local units a second,
    // which the scale turns back into 7 to 9. Changing either number alone changes the flame's
    // length.
    return [](vx::Transform* parent) { return BuildFlame(parent, "ThrustFX", 0.2f, 1.0f); };
}

vx::Prefab ThrustMiniFXModel() {
    // With no mount scale to undo, 0.35 and 0.4 simply make a smaller flame: core speed 2.45 to
    // 3.15, core sprites 0.22 to 0.3.
    return [](vx::Transform* parent) { return BuildFlame(parent, "ThrustMiniFX", 0.35f, 0.4f); };
}

vx::Prefab BoostFXModel(BoostRankValue::RankValue rank) {
    using R = BoostRankValue::RankValue;
    // Past this test the rank is one of three, so the last branch of both choices below means
    // Great.
    if (rank != R::Great && rank != R::Perfect && rank != R::Insane) return {};
    const glm::vec4 color = rank == R::Insane    ? RocketArt::Color::Insane
                            : rank == R::Perfect ? RocketArt::Color::Perfect
                                                 : RocketArt::Color::Great;
    // Better ranks burst wider and sparkle longer.
    const float power = rank == R::Insane ? 1.6f : rank == R::Perfect ? 1.25f : 1.0f;
    const std::string name = std::string("BoostFX") + std::string(BoostRankValue::RankName(rank));
    // Captures by value, because the prefab is called after this function has returned and its
    // locals are gone.
    return [=](vx::Transform* parent) {
        vx::GameObject* root = nullptr;
        VisualFX* fx = MakeRoot(parent, name, root);

        // A shock ring left behind in space (world simulation) when the pod fires.
        ParticleSystem* ring = AddSystem(root, fx, "Ring", kDown);
        ring->simulationSpace = vx::SimulationSpace::World;
        ring->looping = false;
        ring->duration = 0.2f;
        ring->rateOverTime = 0;
        // The cast truncates: 36 particles for Great, 45 for Perfect, 57 for Insane (57.6 cut
        // down).
        ring->bursts = {{0.0f, int(36 * power)}};
        ring->startLifetime = {0.45f, 0.7f};
        ring->startSpeed = {9.0f * power, 12.0f * power};
        ring->startSize = {0.7f, 1.1f};
        ring->startColor = vx::ColorRange(color, glm::mix(color, glm::vec4(1), 0.5f));
        ring->colorOverLifetime = Fade(glm::vec4(1, 1, 1, 0.7f));
        ring->sizeOverLifetime = FloatKeys{{0.0f, 1.0f}, {1.0f, 0.2f}};
        ring->shape = vx::ParticleShape::Cone;
        // Ten degrees short of a flat disc, so the burst opens as a ring across the rocket's axis
        // with a slight push downwards.
        ring->shapeAngle = 80;
        ring->shapeRadius = 0.6f;

        // Coloured exhaust while the push lasts.
        ParticleSystem* sparks = AddSystem(root, fx, "Sparks", kDown);
        sparks->simulationSpace = vx::SimulationSpace::World;
        sparks->startLifetime = {0.4f, 0.8f};
        sparks->startSpeed = {6.0f, 10.0f};
        sparks->startSize = {0.3f, 0.55f};
        sparks->startColor = vx::ColorRange(color, glm::vec4(1));
        sparks->colorOverLifetime = Fade(color);
        // Looping is not turned off here, unlike in the other systems of this burst, so emission
        // goes on while the effect plays: 35 a second for Great, 43.75 for Perfect, 56 for Insane.
        sparks->rateOverTime = 35 * power;
        sparks->shapeAngle = 18;
        sparks->shapeRadius = 0.4f;

        // A flash at the nozzle.
        ParticleSystem* flash = AddSystem(root, fx, "Flash", kDown);
        flash->looping = false;
        flash->duration = 0.2f;
        flash->rateOverTime = 0;
        // Three large sprites with no spread and almost no speed pile up on one spot, moving at
        // most 0.5 * 0.35 = 0.175 units, which reads as a single flash.
        flash->bursts = {{0.0f, 3}};
        flash->startLifetime = {0.25f, 0.35f};
        flash->startSpeed = {0.5f};
        flash->startSize = {4.0f * power, 5.0f * power};
        flash->startColor = vx::ColorRange(glm::vec4(glm::vec3(color), 0.8f));
        flash->colorOverLifetime = Fade(glm::vec4(1, 1, 1, 0.5f));
        flash->shapeAngle = 0;
        flash->shapeRadius = 0;

        if (rank == R::Insane) {
            // Stars that scatter all around for the best rank.
            ParticleSystem* stars = AddSystem(root, fx, "Stars", glm::vec3(0));
            stars->simulationSpace = vx::SimulationSpace::World;
            stars->looping = false;
            stars->duration = 0.2f;
            stars->rateOverTime = 0;
            stars->bursts = {{0.0f, 40}};
            stars->startLifetime = {0.6f, 1.1f};
            stars->startSpeed = {6.0f, 14.0f};
            stars->startSize = {0.35f, 0.6f};
            stars->startRotation = {0, 90};
            stars->startColor = vx::ColorRange(glm::vec4(1), glm::vec4(1, 0.6f, 0.95f, 1));
            stars->colorOverLifetime = Fade(glm::vec4(1, 1, 1, 0.9f));
            stars->shape = vx::ParticleShape::Sphere;
            stars->shapeRadius = 0.8f;
        }
        return root;
    };
}

vx::Prefab LandFXModel() {
    return [](vx::Transform* parent) {
        vx::GameObject* root = nullptr;
        VisualFX* fx = MakeRoot(parent, "LandFX", root);
        fx->m_cameraShake = CameraShakeValues(0.25f, 0.35f);

        // Dust pushed along the surface (the root carries the rocket's rotation: +Y is away
        // from the planet).
        ParticleSystem* dust = AddSystem(root, fx, "Dust", kUp);
        dust->simulationSpace = vx::SimulationSpace::World;
        dust->material = RocketArt::SmokeBillow();
        dust->looping = false;
        // Must cover the last burst, here at 0.1 s, since a system that does not loop emits only
        // within its duration.
        dust->duration = 0.3f;
        dust->rateOverTime = 0;
        dust->bursts = {{0.0f, 40}, {0.1f, 20}};
        dust->startLifetime = {0.9f, 1.6f};
        dust->startSpeed = {2.5f, 5.0f};
        dust->startSize = {0.8f, 1.6f};
        dust->startColor = vx::ColorRange(glm::vec4(0.95f, 0.9f, 0.8f, 0.75f),
                                          glm::vec4(0.85f, 0.8f, 0.75f, 0.6f));
        dust->colorOverLifetime = ColorKeys{{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
        dust->sizeOverLifetime = FloatKeys{{0.0f, 0.6f}, {1.0f, 1.6f}};
        // Measured from +Y, 82 degrees leaves only 8 degrees above the surface, so the dust rolls
        // outwards instead of rising.
        dust->shapeAngle = 82;
        dust->shapeRadius = 0.5f;

        // Golden sparkles of a safe arrival.
        ParticleSystem* sparkle = AddSystem(root, fx, "Sparkle", kUp);
        sparkle->simulationSpace = vx::SimulationSpace::World;
        sparkle->looping = false;
        sparkle->duration = 0.3f;
        sparkle->rateOverTime = 0;
        sparkle->bursts = {{0.05f, 24}};
        sparkle->startLifetime = {0.6f, 1.0f};
        sparkle->startSpeed = {3.0f, 6.0f};
        sparkle->startSize = {0.25f, 0.45f};
        sparkle->startColor = vx::ColorRange(RocketArt::Color::Perfect, glm::vec4(1));
        sparkle->colorOverLifetime = Fade(glm::vec4(1, 1, 1, 0.8f));
        sparkle->gravityModifier = 0.2f;
        sparkle->shapeAngle = 35;
        sparkle->shapeRadius = 0.3f;
        return root;
    };
}

vx::Prefab ExplosionFXModel() {
    return [](vx::Transform* parent) {
        vx::GameObject* root = nullptr;
        VisualFX* fx = MakeRoot(parent, "ExplosionFX", root);
        fx->m_cameraShake = CameraShakeValues(1.2f, 0.6f);

        ParticleSystem* fire = AddSystem(root, fx, "Fireball", glm::vec3(0));
        fire->simulationSpace = vx::SimulationSpace::World;
        fire->looping = false;
        fire->duration = 0.3f;
        fire->rateOverTime = 0;
        fire->bursts = {{0.0f, 50}, {0.08f, 25}};
        fire->startLifetime = {0.5f, 1.1f};
        fire->startSpeed = {3.0f, 9.0f};
        fire->startSize = {2.0f, 4.0f};
        fire->startColor = vx::ColorRange(RocketArt::Color::FlameCore, RocketArt::Color::FlameEdge);
        fire->colorOverLifetime = ColorKeys{{0.0f, glm::vec4(1)},
                                            {0.4f, glm::vec4(1, 0.55f, 0.25f, 0.9f)},
                                            {1.0f, glm::vec4(0.6f, 0.1f, 0.05f, 0)}};
        fire->sizeOverLifetime = FloatKeys{{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 1.3f}};
        fire->shape = vx::ParticleShape::Sphere;
        fire->shapeRadius = 1.0f;

        ParticleSystem* sparks = AddSystem(root, fx, "Sparks", glm::vec3(0));
        sparks->simulationSpace = vx::SimulationSpace::World;
        sparks->looping = false;
        sparks->duration = 0.3f;
        sparks->rateOverTime = 0;
        sparks->bursts = {{0.0f, 70}};
        sparks->startLifetime = {0.5f, 1.2f};
        sparks->startSpeed = {14.0f, 26.0f};
        sparks->startSize = {0.25f, 0.5f};
        sparks->startColor = vx::ColorRange(glm::vec4(1, 0.9f, 0.5f, 1), glm::vec4(1));
        sparks->colorOverLifetime = Fade(glm::vec4(1, 0.6f, 0.2f, 0.8f));
        sparks->shape = vx::ParticleShape::Point;

        ParticleSystem* smoke = AddSystem(root, fx, "Smoke", glm::vec3(0));
        smoke->simulationSpace = vx::SimulationSpace::World;
        // These are the largest sprites of the explosion, up to 5.5 * 1.5 = 8.25 units, hence the
        // low-resolution billow. Alpha blending also lets the grey cover what lies behind it,
        // which additive drawing cannot do.
        smoke->material = RocketArt::SmokeBillow();
        smoke->looping = false;
        smoke->duration = 0.5f;
        smoke->rateOverTime = 0;
        // Starts just after the fire and outlasts everything else: the second burst can live until
        // 0.2 + 2.8 = 3.0 s, while the debris is gone by 2.0 s. Destroying the object earlier than
        // that would cut the smoke short.
        smoke->bursts = {{0.05f, 24}, {0.2f, 10}};
        smoke->startLifetime = {1.6f, 2.8f};
        smoke->startSpeed = {1.0f, 3.5f};
        smoke->startSize = {3.0f, 5.5f};
        smoke->startRotation = {0, 360};
        smoke->startColor = vx::ColorRange(glm::vec4(0.35f, 0.33f, 0.38f, 0.8f),
                                           glm::vec4(0.55f, 0.5f, 0.55f, 0.7f));
        smoke->colorOverLifetime = ColorKeys{{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
        smoke->sizeOverLifetime = FloatKeys{{0.0f, 0.6f}, {1.0f, 1.5f}};
        smoke->shape = vx::ParticleShape::Sphere;
        smoke->shapeRadius = 1.5f;

        // White hull chips tumbling away.
        ParticleSystem* debris = AddSystem(root, fx, "Debris", glm::vec3(0));
        debris->simulationSpace = vx::SimulationSpace::World;
        // Chips are at most 0.6 units, so they use the smoke material that is not drawn at lower
        // resolution.
        debris->material = RocketArt::SoftSmoke();
        debris->looping = false;
        debris->duration = 0.3f;
        debris->rateOverTime = 0;
        debris->bursts = {{0.0f, 24}};
        debris->startLifetime = {1.2f, 2.0f};
        debris->startSpeed = {6.0f, 12.0f};
        debris->startSize = {0.3f, 0.6f};
        debris->startColor = vx::ColorRange(RocketArt::Color::Hull, RocketArt::Color::HullShade);
        // The extra key at 0.7 holds full opacity for most of the flight, so solid chips do not
        // thin out like smoke.
        debris->colorOverLifetime =
            ColorKeys{{0.0f, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
        debris->shape = vx::ParticleShape::Sphere;
        debris->shapeRadius = 0.8f;
        return root;
    };
}

vx::TrailRenderer* AddTrail(vx::GameObject* rocket) {
    vx::GameObject* go = vx::GameObject::Create("Trail", rocket ? &rocket->transform() : nullptr);
    auto* trail = go->AddComponent<vx::TrailRenderer>();
    // Points live 2.2 s and are laid at least 0.35 units apart, so at 10 units a second the ribbon
    // is 22 units long with about 63 points.
    trail->time = 2.2f;
    trail->minVertexDistance = 0.35f;
    trail->startWidth = 1.1f;
    trail->endWidth = 0.15f;
    trail->startColor = glm::vec4(1, 0.95f, 0.85f, 0.55f);
    trail->endColor = glm::vec4(0.55f, 0.75f, 1.0f, 0);
    return trail;
}

}  // namespace RocketEffects
