/*
 * Assembles the solar-system scene's models from primitive meshes: astronauts, planets, the home
 * planet, and the launch tower with its scaffolding and hospital. The meshes and the astronaut
 * clips are made on first use and shared from then on. A builder makes a tree of nodes, hangs
 * scaled parts on it, then writes the nodes and renderers the game needs into the fields of the
 * component that drives them. Animation paths are made of node names, so names and nesting must
 * stay in step with the clips. The astronaut and planet come as prefabs; the home planet and tower
 * are built directly around a pad point.
 */
#include "game/content/WorldModels.h"

#include <array>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/PlanetArt.h"
#include "game/content/WorldSettings.h"
#include "game/content/WorldSounds.h"
#include "game/flight/LaunchTower.h"
#include "game/solarsystem/Astronaut.h"
#include "game/solarsystem/OriginPlanet.h"
#include "game/solarsystem/PlanetCloud.h"
#include "game/solarsystem/PlanetLayer.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/VisualFX.h"

namespace WorldModels {

namespace {

using PlanetArt::AddPart;
using PlanetArt::Rgb;
using vx::AnimationClip;
using vx::AnimationCurve;
using vx::TrackProperty;

// A part gets its size from the scale passed to AddPart, so these meshes keep simple sizes.
// Spheres have radius 1, so their scale is a radius; the box, cylinders and cone measure 1 across,
// so theirs is a full width. A scale of 0.15 gives a sphere 0.3 wide but a box 0.15 wide.
struct Shapes {
    vx::MeshPtr sphere = [] {
        vx::MeshPtr m = vx::MeshFactory::Icosphere(1.0f, 1, {}, true);
        // Wisps over far planets, knobs and lamps seen from afar: a few pixels across.
        vx::MeshFactory::SetStandIn(*m, vx::MeshFactory::Icosphere(1.0f, 0, {}, true), 4);
        return m;
    }();
    // At planet size the corners of the coarse icosphere would show in the outline, so the
    // atmosphere shells use this finer sphere.
    vx::MeshPtr smoothSphere = vx::MeshFactory::Sphere(1.0f, 20, 14, false);
    vx::MeshPtr box = vx::MeshFactory::Box(glm::vec3(1));
    vx::MeshPtr capsule = vx::MeshFactory::Capsule(0.5f, 2.0f, 8, 4, true);
    vx::MeshPtr cylinder = vx::MeshFactory::Cylinder(0.5f, 1.0f, 8, true);
    vx::MeshPtr cone = vx::MeshFactory::Cone(0.5f, 1.0f, 8, true);
    vx::MeshPtr quad = vx::MeshFactory::Quad(1.0f, 1.0f);
    vx::MeshPtr disc = vx::MeshFactory::Cylinder(0.5f, 1.0f, 24, true);
};

// The meshes are built at the first call, not at program start, and C++ lets only one thread build
// them while others wait.
const Shapes& S() {
    static const Shapes shapes;
    return shapes;
}

namespace Palette {
const glm::vec4 Suit = Rgb(0xF4F6FA);
const glm::vec4 Visor = Rgb(0x1B2B55);
const glm::vec4 Metal = Rgb(0x3A4150);
const glm::vec4 TowerRed = Rgb(0xE8453C);
const glm::vec4 TowerWhite = Rgb(0xF2F2F2);
const glm::vec4 Scaffold = Rgb(0xFFC928);
const glm::vec4 Concrete = Rgb(0x8E96A3);
const glm::vec4 Factory = Rgb(0xB8C2CF);
const glm::vec4 Window = Rgb(0xFFD86A);
}  // namespace Palette

// Cheerful suit accents: each figure picks one as it is made (cosmetic, not seeded).
glm::vec4 SuitAccent() {
    // Each call draws again, so two figures can share a colour, and a figure whose pieces must
    // match has to keep the result.
    static constexpr std::array<std::uint32_t, 6> kAccents{0xFF7A1A, 0x2F9BFF, 0xFF4F8B,
                                                           0x3CCB6A, 0xFFC928, 0x9B5CFF};
    return Rgb(kAccents[std::size_t(vx::TrueRandom::Range(0, int(kAccents.size())))]);
}

// Ping-pong loop between two values: a short bob or sway.
AnimationCurve Wave(float period, float from, float to) {
    // The first and last keys hold the same value, so a looping clip wraps without a jump.
    // Wave(0.6f, -7, 7) starts at -7, reaches 7 at 0.3 s and is back at -7 at 0.6 s.
    AnimationCurve c;
    c.AddKey(0, from);
    c.AddKey(period * 0.5f, to);
    c.AddKey(period, from);
    return c;
}

// About a third of a unit tall: the size of the capsule's door on the pad, and a sixth of a
// small planet's radius once scaled up for the colonies.
constexpr float kAstronautSize = 0.65f;

struct AstronautClips {
    std::shared_ptr<AnimationClip> walk, idle, floating;
};

// One set of clips serves all the figures, so a changed curve changes every astronaut. Paths start
// at the node carrying the AnimationPlayer, so Size/Body must match the nodes made in
// BuildAstronaut.
const AstronautClips& Clips() {
    static const AstronautClips clips = [] {
        AstronautClips c;
        c.walk = AnimationClip::Create("Walk");
        // The bob's period is half the sway's, so the body is at its highest at 0.15 s, about when
        // the sway passes through upright.
        c.walk->SetCurve("Size/Body", TrackProperty::PositionY, Wave(0.3f, 0.0f, 0.05f));
        c.walk->SetCurve("Size/Body", TrackProperty::EulerZ, Wave(0.6f, -7.0f, 7.0f));
        c.walk->SetWrap(vx::ClipWrap::Loop);
        c.idle = AnimationClip::Create("Idle");
        c.idle->SetCurve("Size/Body", TrackProperty::ScaleY, Wave(1.6f, 1.0f, 1.04f));
        c.idle->SetCurve("Size/Body", TrackProperty::PositionY, Wave(1.6f, 0.0f, 0.01f));
        c.idle->SetWrap(vx::ClipWrap::Loop);
        c.floating = AnimationClip::Create("Float");
        // 360 degrees is the same pose as 0, so the somersault carries on across the loop, and a
        // linear curve keeps its speed even where an eased one would slow at the ends.
        AnimationCurve tumble = AnimationCurve::Linear(0, 0, 3.0f, 360.0f);
        c.floating->SetCurve("Size/Body", TrackProperty::EulerX, tumble);
        c.floating->SetCurve("Size/Body", TrackProperty::EulerZ, Wave(2.0f, -25.0f, 25.0f));
        c.floating->SetWrap(vx::ClipWrap::Loop);
        return c;
    }();
    return clips;
}

// The root stays free for placing the figure. Its origin is level with the soles, so a root put on
// a surface makes the figure stand there.
vx::GameObject* BuildAstronaut(vx::Transform* parent) {
    const Shapes& s = S();
    vx::GameObject* root = vx::GameObject::Create("Astronaut", parent);
    // The clips pose "Body"; the size is set on the node above it so they do not undo it.
    vx::GameObject* size = vx::GameObject::Create("Size", &root->transform());
    size->transform().SetLocalScale(glm::vec3(kAstronautSize));
    vx::GameObject* body = vx::GameObject::Create("Body", &size->transform());
    // Drawn once and kept, so that belt, pack and boots match.
    const glm::vec4 accent = SuitAccent();
    AddPart(body, "Torso", s.capsule, Palette::Suit, {0, 0.27f, 0}, {}, {0.2f, 0.15f, 0.17f});
    AddPart(body, "Belt", s.cylinder, accent, {0, 0.2f, 0}, {}, {0.21f, 0.04f, 0.18f});
    AddPart(body, "Helmet", s.sphere, Palette::Suit, {0, 0.5f, 0}, {}, glm::vec3(0.15f));
    AddPart(body, "Visor", s.sphere, Palette::Visor, {0, 0.51f, 0.075f}, {},
            {0.11f, 0.075f, 0.06f});
    AddPart(body, "Glint", s.sphere, glm::vec4(0.6f, 0.8f, 1, 1), {0.035f, 0.535f, 0.12f}, {},
            glm::vec3(0.018f), PlanetArt::Glow());
    AddPart(body, "Pack", s.box, accent, {0, 0.3f, -0.1f}, {}, {0.16f, 0.2f, 0.08f});
    // The side, -1 or 1, mirrors both the offset and the tilt. The arm at x 0.13 turns by 18
    // degrees, which swings its lower end outward; the other arm gets -0.13 and -18.
    for (int side = -1; side <= 1; side += 2) {
        const float x = float(side);
        AddPart(body, side < 0 ? "LegL" : "LegR", s.capsule, Palette::Suit, {0.055f * x, 0.08f, 0},
                {}, {0.08f, 0.08f, 0.08f});
        AddPart(body, side < 0 ? "ArmL" : "ArmR", s.capsule, Palette::Suit, {0.13f * x, 0.28f, 0},
                {0, 0, 18.0f * x}, {0.065f, 0.08f, 0.065f});
        AddPart(body, side < 0 ? "BootL" : "BootR", s.box, accent, {0.055f * x, 0.015f, 0.01f}, {},
                {0.08f, 0.04f, 0.1f});
    }
    auto* player = root->AddComponent<vx::AnimationPlayer>();
    player->SetDecorative(true);  // it moves the figure's limbs, which only the camera sees
    const AstronautClips& clips = Clips();
    player->AddClip(clips.idle);
    player->AddClip(clips.walk);
    player->AddClip(clips.floating);
    // This is the name given to AnimationClip::Create in Clips(), not the field's name, and the
    // two strings have to agree.
    player->SetDefaultClip("Idle");
    player->SetPlayAutomatically(true);
    auto* astronaut = root->AddComponent<Astronaut>();
    astronaut->m_animator = player;
    return root;
}

// A point on a unit sphere from latitude / longitude in degrees, and the rotation standing an
// object upright there.
glm::vec3 OnSphere(float latitude, float longitude) {
    // Latitude 90 gives +Y; at latitude 0, longitude 0 gives +Z and longitude 90 gives +X. The
    // result has length 1 by construction, which glm::rotation in StandOn requires.
    const float la = glm::radians(latitude), lo = glm::radians(longitude);
    return {std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)};
}

// Makes an empty node whose local +Y points away from the parent's centre, so parts can be laid
// out on it as if on flat ground. A radius a little under 1 sinks the base into the unit sphere.
vx::GameObject* StandOn(vx::GameObject* parent, const std::string& name, float latitude,
                        float longitude, float radius) {
    vx::GameObject* go = vx::GameObject::Create(name, &parent->transform());
    const glm::vec3 n = OnSphere(latitude, longitude);
    go->transform().SetLocalPosition(n * radius);
    // This is the shortest turn from up to the normal; at latitude 90 it is practically no turn at
    // all.
    go->transform().SetLocalRotation(glm::rotation(glm::vec3(0, 1, 0), n));
    return go;
}

// One factory stage: each bigger than the last, with chimneys and lit windows (sizes are in
// planet units, the planet being a unit sphere scaled up about three times).
void BuildFactoryStage(vx::GameObject* stage, int level) {
    const Shapes& s = S();
    // All sizes follow from w, which runs from 0.12 at level 0 to 0.22 at level 4. Boxes are
    // centred on their position, so putting the hall at half its height sets its floor at the
    // stage's origin.
    const float w = 0.12f + 0.025f * float(level);
    AddPart(stage, "Hall", s.box, Palette::Factory, {0, w * 0.5f, 0}, {}, {w * 1.6f, w, w});
    AddPart(stage, "Roof", s.box, Palette::TowerRed, {0, w * 1.02f, 0}, {},
            {w * 1.65f, w * 0.12f, w * 1.05f});
    AddPart(stage, "Window", s.box, Palette::Window, {0, w * 0.55f, w * 0.51f}, {},
            {w * 1.1f, w * 0.22f, w * 0.02f}, PlanetArt::Glow());
    // Integer division adds a chimney every second level: one at levels 0 and 1, two at 2 and 3,
    // three at 4. Their lower ends are at 0.9w, inside the hall, so no gap shows under them.
    for (int c = 0; c <= level / 2; ++c)
        AddPart(stage, "Chimney" + std::to_string(c), s.cylinder, Palette::Metal,
                {w * (0.5f - 0.35f * float(c)), w * 1.35f, -w * 0.2f}, {},
                {w * 0.22f, w * 0.9f, w * 0.22f});
}

void BuildSmogStage(vx::GameObject* stage, int level) {
    const Shapes& s = S();
    // Levels 0 to 2 give 3, 4 and 5 puffs.
    for (int i = 0; i < 3 + level; ++i) {
        // 2.1 radians is about a third of a turn, so three puffs make a ring. Puff 3 comes round
        // almost onto puff 0, but odd puffs sit 0.03 higher, so the two do not coincide.
        const float a = float(i) * 2.1f;
        const float r = 0.045f + 0.015f * float(level);
        AddPart(stage, "Haze" + std::to_string(i), s.sphere, Rgb(0xB8BEC6),
                {std::cos(a) * 0.06f, 0.2f + 0.03f * float(i % 2), std::sin(a) * 0.06f}, {},
                {r * 1.4f, r * 0.8f, r * 1.4f}, PlanetArt::Smog());
    }
}

// The things on the surface hang under two nested nodes, so a turn set on one adds to a turn set
// on the other, and both ride on the body's spin. The atmosphere and the cloud ring hang on the
// root, outside those two turns.
vx::GameObject* BuildPlanetObject(vx::Transform* parent) {
    const Shapes& s = S();
    vx::GameObject* root = vx::GameObject::Create("Planet", parent);
    root->SetLayer(PlanetLayer::Index());
    auto* body = root->AddComponent<vx::Rigidbody>();
    // A body only so it can spin: no gravity, no drag on the spin, and so heavy and pinned that a
    // landing rocket never moves it.
    body->SetUseGravity(false);
    body->SetMass(10000.0f);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    body->SetConstraints(vx::kFreezePosition);
    body->SetCarriedSpin(true);  // it only spins: its angle need not match the world step's bits
    auto* collider = root->AddComponent<vx::SphereCollider>();
    collider->SetRadius(PlanetObject::kModelRadius);

    vx::GameObject* playerNode = vx::GameObject::Create("PlayerRotateNode", &root->transform());
    vx::GameObject* localNode = vx::GameObject::Create("LocalRotateNode", &playerNode->transform());

    // The flag stands at the top of the sphere as built; its cloth gets its own material so
    // each planet can fly the current capsule's flag.
    vx::GameObject* flag = StandOn(localNode, "Flag", 90, 0, 0.98f);
    AddPart(flag, "Pole", s.cylinder, Palette::Metal, {0, 0.22f, 0}, {}, {0.025f, 0.44f, 0.025f});
    AddPart(flag, "Knob", s.sphere, Palette::Window, {0, 0.45f, 0}, {}, glm::vec3(0.03f));
    auto cloth = std::make_shared<vx::Material>(vx::MaterialMode::Unlit);
    cloth->name = "PlanetFlagCloth";
    // A quad is a single sheet, so without this the flag would vanish whenever its back faced the
    // camera.
    cloth->doubleSided = true;
    // The cloth spans x from 0.01 to 0.25, and its top edge is level with the pole's at 0.44, so
    // it hangs from the pole along one side.
    vx::MeshRenderer* clothRenderer = AddPart(flag, "Cloth", s.quad, glm::vec4(1),
                                              {0.13f, 0.36f, 0}, {}, {0.24f, 0.16f, 1}, cloth);

    // The component is handed its parts through these fields, so a node that is replaced or split
    // above has to be assigned again here.
    auto* planet = root->AddComponent<PlanetObject>();
    planet->m_scaleMinMax = WorldSettings::PlanetScaleMinMax;
    planet->m_playerRotateNode = playerNode;
    planet->m_localRotateNode = localNode;
    planet->m_flag = flag;
    planet->m_flagRenderer = clothRenderer;

    // Stages stand around the flag, hidden until the population shows them. Each is hidden
    // before its parts are added: a stage switched off once filled walks all of its parts, and
    // most planets never show one.
    static constexpr std::array<glm::vec2, 5> kFactorySpots{
        {{70, 25}, {62, -30}, {55, 60}, {48, -5}, {40, 35}}};
    vx::GameObject* factories = vx::GameObject::Create("Factories", &localNode->transform());
    // Entry i of the list is the stage of level i, so it runs from the smallest factory to the
    // largest. At 0.97 even the biggest hall stays rooted: its floor corners are 0.176 and 0.11
    // out, which puts them about 0.99 from the centre, still under the surface at 1.
    for (int i = 0; i < 5; ++i) {
        vx::GameObject* stage =
            StandOn(factories, "Factory" + std::to_string(i + 1), kFactorySpots[std::size_t(i)].x,
                    kFactorySpots[std::size_t(i)].y, 0.97f);
        stage->SetActive(false);
        BuildFactoryStage(stage, i);
        planet->m_factoryLevels.emplace_back(stage);
    }
    vx::GameObject* smog = vx::GameObject::Create("Smog", &localNode->transform());
    // Smog stage i takes the same spot as factory i, so its haze hangs over that building; the
    // last two factory spots get none.
    for (int i = 0; i < 3; ++i) {
        vx::GameObject* stage =
            StandOn(smog, "Smog" + std::to_string(i + 1), kFactorySpots[std::size_t(i)].x,
                    kFactorySpots[std::size_t(i)].y, 1.0f);
        stage->SetActive(false);
        BuildSmogStage(stage, i);
        stage->AddComponent<PlanetCloud>()->m_maxRotateSpeed = WorldSettings::CloudMaxRotateSpeed;
        planet->m_cloudLevels.emplace_back(stage);
    }

    planet->m_atmosphere =
        AddPart(root, "Atmosphere", s.smoothSphere, glm::vec4(1), glm::vec3(0), {},
                glm::vec3(WorldSettings::AtmosphereShell), PlanetArt::Atmosphere());

    // A thin ring of high cloud that drifts around the planet.
    vx::GameObject* clouds = vx::GameObject::Create("Clouds", &root->transform());
    clouds->transform().SetLocalEulerAngles({12, 0, 0});
    // 1.5708 is a quarter turn in radians, so the four wisps are spaced evenly on a circle of
    // radius 1.12, outside the planet's unit sphere.
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * 1.5708f + 0.4f;
        vx::MeshRenderer* puff = AddPart(clouds, "Wisp" + std::to_string(i), s.sphere, glm::vec4(1),
                                         {std::cos(a) * 1.12f, std::sin(a) * 1.12f, -0.25f}, {},
                                         {0.13f, 0.045f, 0.09f}, PlanetArt::Cloud());
        // A wisp is longest along its own X, and at angle a the circle runs in the direction a
        // plus 90 degrees, so this lays the wisp along the ring. The first has a = 0.4, about 23
        // degrees, and is turned to 113.
        puff->transform().SetLocalEulerAngles({0, 0, glm::degrees(a) + 90.0f});
    }
    planet->m_clouds = clouds;
    return root;
}

// A particle child of an effect root.
vx::ParticleSystem* AddSystem(vx::GameObject* root, VisualFX* fx, const std::string& name,
                              const glm::vec3& euler) {
    vx::GameObject* go = vx::GameObject::Create(name, &root->transform());
    go->transform().SetLocalEulerAngles(euler);
    auto* ps = go->AddComponent<vx::ParticleSystem>();
    // Building an effect must not set it off, so it waits until it is told to play.
    ps->playOnAwake = false;
    // This is only the default: the ignition systems replace it with the billow material after the
    // call.
    ps->material = PlanetArt::SoftPuff();
    // In world space, particles already emitted stay on their own paths if the emitter moves or
    // turns.
    ps->simulationSpace = vx::SimulationSpace::World;
    // The list is how the VisualFX reaches its systems. With a null fx the caller has to keep the
    // returned pointer.
    if (fx) fx->m_particles.emplace_back(ps);
    return ps;
}

constexpr glm::vec3 kUp{-90, 0, 0};  // a cone's +Z turned to point up

// Both keys are white, so only the alpha changes, and particles thin out instead of popping off at
// the end of their life.
vx::ColorKeys FadeOut() {
    return {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

// The launch blast: a ring of billowing dust rolling out over the ground and a bright flash.
void BuildIgnitionFX(vx::GameObject* root) {
    // The two systems end differently: the dust loops and keeps coming until it is stopped, while
    // the flash is one burst that dies out by itself.
    auto* fx = root->AddComponent<VisualFX>();
    fx->m_cameraShake = CameraShakeValues(0.18f, 1.2f);
    vx::ParticleSystem* dust = AddSystem(root, fx, "Dust", kUp);
    dust->material = PlanetArt::SoftBillow();
    dust->looping = true;
    dust->duration = 0.5f;
    // With lives of 1.2 to 2.2 s, 1.7 on average, about 119 puffs are alive once the flow is
    // steady. Raising the rate or the lifetime raises the blended fill in the same proportion.
    dust->rateOverTime = 70;
    dust->startLifetime = {1.2f, 2.2f};
    dust->startSpeed = {4.0f, 7.0f};
    dust->startSize = {1.2f, 2.4f};
    dust->startColor = vx::ColorRange(Rgb(0xF2E6D8, 0.8f), Rgb(0xD9C9B8, 0.6f));
    dust->colorOverLifetime = FadeOut();
    dust->sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 2.0f}};
    // Measured from straight up, 85 degrees leaves the widest puffs only about 5 degrees above the
    // ground, which is what makes the dust roll outward.
    dust->shapeAngle = 85;
    dust->shapeRadius = 0.8f;
    vx::ParticleSystem* flash = AddSystem(root, fx, "Flash", kUp);
    // Big soft blobs over the pad for the launch's first half second: drawn at low resolution
    // with the dust, they share its layer and cost a ninth of the fill.
    flash->material = PlanetArt::SoftBillow();
    flash->looping = false;
    flash->duration = 0.2f;
    flash->rateOverTime = 0;
    flash->bursts = {{0.0f, 12}};
    flash->startLifetime = {0.3f, 0.5f};
    flash->startSpeed = {1.0f, 3.0f};
    flash->startSize = {1.5f, 2.5f};
    flash->startColor = vx::ColorRange(Rgb(0xFFF2B0, 0.9f), Rgb(0xFF9A3C, 0.8f));
    flash->colorOverLifetime = FadeOut();
    flash->shapeAngle = 60;
    flash->shapeRadius = 0.4f;
}

// Golden sparkles and a puff of dust when a pod is bought.
VisualFX* BuildPodPurchaseFX(vx::GameObject* root) {
    auto* fx = root->AddComponent<VisualFX>();
    fx->m_multiPlayable = true;
    vx::ParticleSystem* sparkle = AddSystem(root, fx, "Sparkle", kUp);
    sparkle->looping = false;
    sparkle->duration = 0.3f;
    sparkle->rateOverTime = 0;
    // The second burst has to fall inside the 0.3 s duration. Its longest-lived sparkles are gone
    // at about 1.25 s, 0.15 plus 1.1.
    sparkle->bursts = {{0.0f, 30}, {0.15f, 15}};
    sparkle->startLifetime = {0.6f, 1.1f};
    sparkle->startSpeed = {2.0f, 5.0f};
    sparkle->startSize = {0.18f, 0.35f};
    sparkle->startColor = vx::ColorRange(Rgb(0xFFD84A), Rgb(0xFFFFFF));
    sparkle->colorOverLifetime = FadeOut();
    sparkle->gravityModifier = 0.25f;
    sparkle->shapeAngle = 40;
    sparkle->shapeRadius = 0.9f;
    vx::ParticleSystem* dust = AddSystem(root, fx, "Dust", kUp);
    dust->looping = false;
    dust->duration = 0.3f;
    dust->rateOverTime = 0;
    dust->bursts = {{0.0f, 14}};
    dust->startLifetime = {0.6f, 1.0f};
    dust->startSpeed = {1.0f, 2.5f};
    dust->startSize = {0.5f, 0.9f};
    dust->startColor = vx::ColorRange(Rgb(0xE8E2D8, 0.7f));
    dust->colorOverLifetime = FadeOut();
    dust->shapeAngle = 80;
    dust->shapeRadius = 0.7f;
    return fx;
}

// A single burst of 8 that has cleared after half a second. It belongs to no VisualFX; the tower
// holds the system itself.
vx::ParticleSystem* BuildSpawnPuff(vx::GameObject* root) {
    vx::ParticleSystem* ps = AddSystem(root, nullptr, "SpawnPuff", kUp);
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 8}};
    ps->startLifetime = {0.3f, 0.5f};
    ps->startSpeed = {0.4f, 1.0f};
    ps->startSize = {0.15f, 0.3f};
    ps->startColor = vx::ColorRange(Rgb(0xFFFFFF, 0.9f), Rgb(0xBFE6FF, 0.8f));
    ps->colorOverLifetime = FadeOut();
    ps->shapeAngle = 70;
    ps->shapeRadius = 0.15f;
    return ps;
}

// Rising and falling: the scaffolding grows up from the pad and sinks back.
std::shared_ptr<AnimationClip> ScaffoldClip(const char* name, float from, float to) {
    auto clip = AnimationClip::Create(name);
    // The empty path means the node that carries the player. That node's origin is on the pad, so
    // scaling Y moves the top while the foot stays put.
    clip->SetCurve("", TrackProperty::ScaleY, AnimationCurve::EaseInOut(0, from, 0.35f, to));
    return clip;
}

// Carries both clips out along with the node, because the tower keeps rise and fall in separate
// fields.
struct Scaffolding {
    vx::GameObject* root = nullptr;
    std::shared_ptr<AnimationClip> appear, disappear;
};

Scaffolding BuildScaffolding(vx::Transform* parent, const glm::vec3& pad) {
    const Shapes& s = S();
    vx::GameObject* root = vx::GameObject::Create("Scaffolding", parent);
    root->transform().SetPosition(pad);
    constexpr float kHalf = 0.85f, kHeight = 6.0f;
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: in x and z, 0 is (-, -), 1 is (+, -), 2 is (-, +)
        // and 3 is (+, +).
        const float x = (i & 1) ? kHalf : -kHalf, z = (i & 2) ? kHalf : -kHalf;
        AddPart(root, "Post" + std::to_string(i), s.box, Palette::Scaffold, {x, kHeight * 0.5f, z},
                {}, {0.08f, kHeight, 0.08f});
    }
    for (int level = 1; level <= 4; ++level) {
        // The rails come at 1.4, 2.9, 4.4 and 5.9, the last just under the post tops at 6. Taking
        // off an eighth of the height centres a brace in the bay below its rail, the second at
        // 2.15, between 1.4 and 2.9.
        const float y = kHeight * float(level) / 4.0f - 0.1f;
        AddPart(root, "RailF" + std::to_string(level), s.box, Palette::Scaffold, {0, y, -kHalf}, {},
                {kHalf * 2, 0.06f, 0.06f});
        AddPart(root, "RailB" + std::to_string(level), s.box, Palette::Scaffold, {0, y, kHalf}, {},
                {kHalf * 2, 0.06f, 0.06f});
        AddPart(root, "Brace" + std::to_string(level), s.box, Palette::Metal,
                {0, y - kHeight / 8.0f, -kHalf}, {0, 0, level % 2 ? 52.0f : -52.0f},
                {0.05f, kHeight / 4.0f * 1.25f, 0.05f});
    }
    AddPart(root, "Beacon", s.sphere, Rgb(0xFF8A1A), {kHalf, kHeight + 0.1f, -kHalf}, {},
            glm::vec3(0.12f), PlanetArt::Glow());
    Scaffolding out;
    out.root = root;
    out.appear = ScaffoldClip("ScaffoldAppear", 0.0f, 1.0f);
    out.disappear = ScaffoldClip("ScaffoldDisappear", 1.0f, 0.0f);
    // The player must sit on this node, since the clips' empty path scales whatever node it is on.
    auto* player = root->AddComponent<vx::AnimationPlayer>();
    player->AddClip(out.appear);
    player->AddClip(out.disappear);
    return out;
}

// Writes the hospital's handles into the tower as it ends, so the tower component must exist
// before the call; its caller ignores the returned root.
vx::GameObject* BuildHospital(vx::Transform* parent, const glm::vec3& pad, LaunchTower* tower) {
    const Shapes& s = S();
    // x must not exceed r in size, or the asin below yields not-a-number. The building meets the
    // ground only if r is also the radius passed to BuildOriginPlanet.
    const float x = WorldSettings::HospitalX, r = WorldSettings::HomePlanetRadius;
    // Stand it on the curve of the home planet, upright to its surface.
    const float tilt = std::asin(x / r);
    vx::GameObject* root = vx::GameObject::Create("Hospital", parent);
    // The cosine term is how far the sphere has dropped at x: with x 10 and r 100 the tilt would
    // be 5.7 degrees and the drop 0.5. The further 0.3 is the gap between the pad point and the
    // planet's top set in BuildOriginPlanet, so the two must change together.
    root->transform().SetPosition(pad + glm::vec3(x, -r + r * std::cos(tilt) - 0.3f, 1.2f));
    // For a positive x the negative turn about Z leans the roof toward +X, away from the planet's
    // centre, so the floor follows the slope.
    root->transform().SetEulerAngles({0, 0, -glm::degrees(tilt)});
    AddPart(root, "Building", s.box, Palette::TowerWhite, {0, 0.8f, 0}, {}, {2.2f, 1.6f, 1.4f});
    AddPart(root, "Roof", s.box, Rgb(0x7FC8FF), {0, 1.66f, 0}, {}, {2.3f, 0.14f, 1.5f});
    AddPart(root, "Door", s.box, Rgb(0x5A9BD6), {0, 0.4f, -0.71f}, {}, {0.5f, 0.8f, 0.04f});
    // The cross's two bars share one parent node, so a single entry covers both, while the windows
    // are entered one by one.
    std::vector<vx::Ref<vx::GameObject>> lit;
    vx::GameObject* cross = vx::GameObject::Create("Cross", &root->transform());
    cross->transform().SetLocalPosition({0, 2.15f, 0});
    AddPart(cross, "CrossV", s.box, Rgb(0xFF3B3B), {}, {}, {0.22f, 0.7f, 0.18f}, PlanetArt::Glow());
    AddPart(cross, "CrossH", s.box, Rgb(0xFF3B3B), {}, {}, {0.7f, 0.22f, 0.18f}, PlanetArt::Glow());
    lit.emplace_back(cross);
    for (int i = 0; i < 2; ++i) {
        vx::GameObject* w =
            &AddPart(root, "Window" + std::to_string(i), s.box, Palette::Window,
                     {i ? 0.7f : -0.7f, 0.95f, -0.71f}, {}, {0.4f, 0.35f, 0.03f}, PlanetArt::Glow())
                 ->gameObject();
        lit.emplace_back(w);
    }
    // A glowing star that bobs over the roof until the hospital's popup has been opened once.
    vx::GameObject* sign = vx::GameObject::Create("NewSign", &root->transform());
    sign->transform().SetLocalPosition({0.9f, 2.7f, 0});
    AddPart(sign, "Badge", s.sphere, Rgb(0xFFD23A), {}, {}, glm::vec3(0.28f), PlanetArt::Glow());
    AddPart(sign, "Mark", s.box, Rgb(0xFFFFFF), {0, 0.04f, -0.26f}, {}, {0.07f, 0.24f, 0.02f});
    AddPart(sign, "Dot", s.box, Rgb(0xFFFFFF), {0, -0.14f, -0.26f}, {}, {0.07f, 0.07f, 0.02f});
    auto bob = AnimationClip::Create("Bob");
    // The curve sets the local height outright instead of adding to it, so its low end has to
    // equal the 2.7 the sign is placed at, or the sign would jump as the clip starts.
    bob->SetCurve("", TrackProperty::PositionY, Wave(1.2f, 2.7f, 2.95f));
    bob->SetWrap(vx::ClipWrap::Loop);
    auto* player = sign->AddComponent<vx::AnimationPlayer>();
    player->AddClip(bob);
    player->SetPlayAutomatically(true);
    sign->SetActive(false);

    tower->m_hospital = root;
    tower->m_hospitalNewSign = sign;
    tower->m_hospitalObjects = std::move(lit);
    return root;
}

}  // namespace

// The lambda captures nothing, so the prefab can be stored and called later. A call builds a new
// figure, which draws its own accent.
vx::Prefab AstronautModel() {
    return [](vx::Transform* parent) { return BuildAstronaut(parent); };
}

// A call builds a whole new planet with its own flag material; only the meshes come from the
// shared set.
vx::Prefab PlanetObjectModel() {
    return [](vx::Transform* parent) { return BuildPlanetObject(parent); };
}

OriginPlanet* BuildOriginPlanet(const glm::vec3& padPoint, float radius) {
    const Shapes& s = S();
    vx::GameObject* root = vx::GameObject::Create("OriginPlanet");
    // The top of the sphere ends 0.3 below the pad point. That is the thickness of the pad disc in
    // BuildLaunchTower, so the disc rests on the ground with its face at the pad point.
    root->transform().SetPosition(padPoint - glm::vec3(0, radius + 0.3f, 0));
    // From here on the children are measured in planet radii, so the 1.06 atmosphere reaches six
    // per cent beyond the surface.
    root->transform().SetLocalScale(glm::vec3(radius));
    vx::GameObject* model = vx::GameObject::Create("Model", &root->transform());
    auto* origin = root->AddComponent<OriginPlanet>();
    origin->m_parent = model;
    origin->m_atmosphere = AddPart(root, "Atmosphere", s.smoothSphere, glm::vec4(1), glm::vec3(0),
                                   {}, glm::vec3(1.06f), PlanetArt::Atmosphere());
    // The blast sits at the pad; the holder undoes the planet's scale so the particles keep
    // their own sizes.
    vx::GameObject* holder = vx::GameObject::Create("IgnitionFX", &root->transform());
    holder->transform().SetPosition(padPoint);
    // The root's scale times this one is 1: a radius of 40 gives 0.025 here and full size in the
    // world. The radius must not be 0.
    holder->transform().SetLocalScale(glm::vec3(1.0f / radius));
    BuildIgnitionFX(holder);
    return origin;
}

// The root stands at the pad point and the parts are placed relative to it, with y 0 at the pad's
// face. The component is added before the parts because later steps, BuildHospital among them,
// write into it.
LaunchTower* BuildLaunchTower(const glm::vec3& pad) {
    const Shapes& s = S();
    vx::GameObject* root = vx::GameObject::Create("LaunchTower");
    root->transform().SetPosition(pad);
    auto* tower = root->AddComponent<LaunchTower>();

    // The three discs are equally thick but set at different heights, so their tops lie at 0, 0.03
    // and 0.05. With the tops in one plane the overlapping faces would flicker.
    AddPart(root, "Pad", s.disc, Palette::Concrete, {0, -0.15f, 0}, {}, {4.2f, 0.3f, 4.2f});
    AddPart(root, "PadRing", s.disc, Palette::TowerRed, {0, -0.12f, 0}, {}, {3.0f, 0.3f, 3.0f});
    AddPart(root, "PadCore", s.disc, Palette::Metal, {0, -0.1f, 0}, {}, {1.6f, 0.3f, 1.6f});

    // The mast: two columns with red and white bands and braces between them, tall enough for a
    // rocket of ten pods.
    constexpr float kMastHeight = 22.0f, kMastZ = 0.5f, kSpan = 0.32f;
    const float mx = WorldSettings::TowerX;
    // Eleven bands of height 2, centred at 1, 3 and so on up to 21, fill the mast from 0 to 22.
    // The band count and kMastHeight therefore have to change together.
    for (int band = 0; band < 11; ++band) {
        const float y = 1.0f + 2.0f * float(band);
        const glm::vec4& c = band % 2 ? Palette::TowerWhite : Palette::TowerRed;
        for (int side = -1; side <= 1; side += 2)
            AddPart(root, "Column" + std::to_string(band) + (side < 0 ? "L" : "R"), s.box, c,
                    {mx + kSpan * float(side), y, kMastZ}, {}, {0.14f, 2.0f, 0.14f});
        // A brace 2.3 long at 18 degrees climbs about 2.19 and crosses 0.71, a little more than
        // the 0.64 between the column centres. The sign flips from band to band, which gives the
        // zigzag.
        AddPart(root, "Brace" + std::to_string(band), s.box, Palette::Metal, {mx, y, kMastZ}, {},
                {0.06f, 2.0f * 1.15f, 0.06f})
            ->transform()
            .SetLocalEulerAngles({0, 0, band % 2 ? 18.0f : -18.0f});
    }
    AddPart(root, "MastTop", s.cone, Palette::TowerRed, {mx, kMastHeight + 0.4f, kMastZ}, {},
            {0.5f, 0.8f, 0.5f});
    AddPart(root, "MastLight", s.sphere, Rgb(0xFF3B3B), {mx, kMastHeight + 0.9f, kMastZ}, {},
            glm::vec3(0.14f), PlanetArt::Glow());

    // The moving top: an arm reaching to the capsule, a platform, and the flag.
    vx::GameObject* pivot = vx::GameObject::Create("Pivot", &root->transform());
    // Whatever hangs under the pivot moves with it: the arm, the cab, the flag and the place where
    // astronauts appear.
    pivot->transform().SetLocalPosition({mx, 7.5f, 0});
    // TowerX has to be negative, because the arm runs toward +X. The arm spans -0.2 to reach + 0.2
    // from the pivot, so with mx at -3 the reach is 2.55 and the tip lies at x -0.25. That
    // distance from the pad's middle stays the same for other values of mx.
    const float reach = -mx - 0.45f;
    AddPart(pivot, "Arm", s.box, Palette::TowerWhite, {reach * 0.5f, -0.42f, 0}, {},
            {reach + 0.4f, 0.12f, 0.5f});
    AddPart(pivot, "ArmRail", s.box, Palette::TowerRed, {reach * 0.5f, -0.1f, 0.24f}, {},
            {reach + 0.4f, 0.05f, 0.05f});
    AddPart(pivot, "Cab", s.box, Palette::TowerRed, {0, -0.05f, kMastZ}, {}, {0.9f, 0.8f, 0.5f});
    AddPart(pivot, "CabWindow", s.box, Palette::Window, {0, 0.05f, kMastZ - 0.26f}, {},
            {0.5f, 0.25f, 0.02f}, PlanetArt::Glow());
    AddPart(pivot, "FlagPole", s.cylinder, Palette::Metal, {0, 1.2f, kMastZ}, {},
            {0.05f, 1.7f, 0.05f});
    // A material of its own, so that a change to the tower's flag leaves the planets' flags alone.
    auto cloth = std::make_shared<vx::Material>(vx::MaterialMode::Unlit);
    cloth->name = "TowerFlagCloth";
    cloth->doubleSided = true;
    // The cloth's top edge meets the top of the pole at 2.05, and it flies toward -X, away from
    // the rocket.
    tower->m_flagRenderer = AddPart(pivot, "FlagCloth", s.quad, glm::vec4(1),
                                    {-0.5f, 1.75f, kMastZ}, {}, {0.9f, 0.6f, 1}, cloth);

    vx::GameObject* spawn = vx::GameObject::Create("AstronautSpawn", &pivot->transform());
    // The arm is 0.12 thick and centred at -0.42, so its top is at -0.36, and a figure placed here
    // has its soles on the arm.
    spawn->transform().SetLocalPosition({0.25f, -0.36f, 0});
    spawn->transform().SetLocalEulerAngles({0, 90, 0});  // facing the rocket (+X)
    tower->m_pivot = pivot;
    tower->m_astronautSpawnPos = spawn;
    tower->m_astronautSpawnParticle = BuildSpawnPuff(spawn);

    const Scaffolding scaffolding = BuildScaffolding(&root->transform(), pad);
    tower->m_scaffoldingAnimator = scaffolding.root->GetComponent<vx::AnimationPlayer>();
    tower->m_scaffoldingAppearClip = scaffolding.appear;
    tower->m_scaffoldingDisappearClip = scaffolding.disappear;

    // Left at the root's origin, so the sparkles rise from the middle of the pad and do not follow
    // the pivot.
    vx::GameObject* purchase = vx::GameObject::Create("PodPurchaseFX", &root->transform());
    tower->m_podPurchaseFX = BuildPodPurchaseFX(purchase);

    BuildHospital(&root->transform(), pad, tower);

    // If the warm-up thread is still synthesizing one of these sounds, the call waits for it, so
    // the tower can take longer to build early in the process.
    tower->m_astronautSpawnSFX = WorldSounds::AstronautBoard();
    tower->m_launchRadioSpeech = WorldSounds::LaunchRadio();
    tower->m_podConstructBegin = WorldSounds::PodConstructBegin();
    tower->m_podConstructEnd = WorldSounds::PodConstructEnd();
    return tower;
}

}  // namespace WorldModels
