/*
 * Builds the sky's props in code and returns each as a prefab, a function that makes a new object
 * tree under a given parent. Textures, materials and meshes are made once, in a single set on
 * first use, and all copies point at them, so changing a shared material changes every object that
 * uses it. The builders set ranges and child references on the star, glow and decoration
 * components, and pick no random values themselves.
 */
#include "game/content/BackdropModels.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/solarsystem/BackgroundGlowObject.h"
#include "game/solarsystem/BackgroundStarObject.h"
#include "game/solarsystem/DecorationPlanetObject.h"

namespace BackdropModels {

namespace {

// A soft round spot: full at the centre, gone at the edge (glows and star halos).
vx::TexturePtr SoftSpot(int size, float power) {
    auto tex = std::make_shared<vx::Texture2D>(size, size, glm::vec4(0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, which keeps the spot symmetric: at size 32 the
            // first column lies at -0.97 and the last at +0.97.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A higher power gathers the light nearer the centre: halfway out, 1.6 leaves an alpha
            // of about 0.33 and 2.6 about 0.16. The corners lie beyond distance 1, where pow would
            // get a negative base and return NaN, hence the test.
            const float a = d >= 1 ? 0.0f : std::pow(1 - d, power);
            tex->SetPixel(x, y, glm::vec4(1, 1, 1, a));
        }
    tex->Apply();
    return tex;
}

// A four-pointed sparkle over a small core, for the bright stars.
vx::TexturePtr Sparkle(int size) {
    auto tex = std::make_shared<vx::Texture2D>(size, size, glm::vec4(0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Taking absolute values folds the four quadrants into one, so a single formula draws
            // all four points.
            const float dx = std::abs((x + 0.5f) / size * 2 - 1),
                        dy = std::abs((y + 0.5f) / size * 2 - 1);
            const float core = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 3.0f);
            // Each ray is brightest on its axis, gone 1/14 of the half-width to the side, and
            // fades to nothing at its tip. At size 64 that is a little over 2 pixels either side.
            // Core and rays add up to more than 1 near the centre, so the alpha is capped below.
            const float rays =
                std::max(0.0f, 1 - dx * 14) * (1 - dy) + std::max(0.0f, 1 - dy * 14) * (1 - dx);
            tex->SetPixel(x, y, glm::vec4(1, 1, 1, std::min(1.0f, core + rays * 0.9f)));
        }
    tex->Apply();
    return tex;
}

std::shared_ptr<vx::Material> Additive(vx::TexturePtr tex, glm::vec4 color, bool billboard) {
    auto m = std::make_shared<vx::Material>(vx::MaterialMode::Additive, color);
    m->texture = std::move(tex);
    m->doubleSided = true;
    m->billboard = billboard;
    // Stars and glows are the sky itself: fog would wash them into it.
    m->fog = false;
    return m;
}

// Members are initialised in the order they are declared, and the constructor body runs last, when
// both glow materials already exist.
struct Shared {
    vx::MeshPtr quad = vx::MeshFactory::Quad(1, 1);
    vx::MeshPtr disc = vx::MeshFactory::Disc(1);  // the glows: huge, round and blended
    std::shared_ptr<vx::Material> starDot = Additive(SoftSpot(32, 2.2f), glm::vec4(1), true);
    std::shared_ptr<vx::Material> starWarm =
        Additive(SoftSpot(32, 2.2f), glm::vec4(1.0f, 0.9f, 0.75f, 1), true);
    std::shared_ptr<vx::Material> starCool =
        Additive(SoftSpot(32, 2.2f), glm::vec4(0.75f, 0.88f, 1.0f, 1), true);
    std::shared_ptr<vx::Material> sparkle = Additive(Sparkle(64), glm::vec4(1), true);
    std::shared_ptr<vx::Material> glowRound = Additive(SoftSpot(128, 1.6f), glm::vec4(1), false);
    std::shared_ptr<vx::Material> glowWide = Additive(SoftSpot(128, 2.6f), glm::vec4(1), false);
    // Not made by Additive: this one has no texture or billboard and leaves fog at the material's
    // default, taking its look from the rim setting.
    std::shared_ptr<vx::Material> atmosphere = [] {
        auto m = std::make_shared<vx::Material>(vx::MaterialMode::Additive, glm::vec4(1));
        m->rimPower = 2.5f;
        return m;
    }();
    vx::MeshPtr shell = [] {
        vx::MeshPtr fine = vx::MeshFactory::Sphere(0.62f, 24, 16);
        // Far away they are a few dozen pixels across, where 16 segments keep the outline
        // within half a pixel.
        vx::MeshFactory::SetStandIn(*fine, vx::MeshFactory::Sphere(0.62f, 16, 10), 24);
        return fine;
    }();
    Shared() {
        // Many screens of soft light a frame: drawn at low resolution, where they cost little.
        glowRound->lowResolution = true;
        glowWide->lowResolution = true;
    }
};

const Shared& S() {
    // Built on the first call and not at program start, so the mesh and texture code runs only
    // when a prefab is first used.
    static const Shared s;
    return s;
}

// The default mesh is looked up anew at each call that omits it, so such a call also builds the
// shared set if it does not exist yet.
vx::GameObject* Sprite(const char* name, vx::Transform* parent,
                       const std::shared_ptr<vx::Material>& material, float scale = 1,
                       const vx::MeshPtr& mesh = S().quad) {
    vx::GameObject* go = vx::GameObject::Create(name, parent);
    go->transform().SetLocalScale(glm::vec3(scale));
    auto* r = go->AddComponent<vx::MeshRenderer>();
    r->mesh = mesh;
    r->material = material;
    return go;
}

// Both kinds share one component and differ in scale range and in the sprites offered to it: one
// sparkle for a big star, four dots for a small one.
vx::GameObject* Star(vx::Transform* parent, bool big) {
    vx::GameObject* root = vx::GameObject::Create(big ? "StarBig" : "StarSmall", parent);
    auto* star = root->AddComponent<BackgroundStarObject>();
    star->m_scaleMinMax = big ? glm::vec2(1.6f, 3.2f) : glm::vec2(0.5f, 1.3f);
    star->m_poolingOffset = 400;
    if (big) {
        star->m_stars = {Sprite("Sparkle", &root->transform(), S().sparkle)};
    } else {
        // Tiny reuses the plain dot's material at 0.6 of its size, which adds a variant without
        // another texture.
        star->m_stars = {Sprite("Dot", &root->transform(), S().starDot),
                         Sprite("Warm", &root->transform(), S().starWarm),
                         Sprite("Cool", &root->transform(), S().starCool),
                         Sprite("Tiny", &root->transform(), S().starDot, 0.6f)};
    }
    return root;
}

// An asteroid sets no position ranges, so the component's own defaults hold for it, and it gets no
// atmosphere.
vx::GameObject* Decoration(vx::Transform* parent, bool asteroid) {
    vx::GameObject* root = vx::GameObject::Create(asteroid ? "Asteroid" : "BGPlanet", parent);
    auto* d = root->AddComponent<DecorationPlanetObject>();
    // Left empty here: the component receives it as the node for local rotation, apart from the
    // root.
    vx::GameObject* node = vx::GameObject::Create("LocalRotateNode", &root->transform());
    d->m_localRotateNode = node;
    if (asteroid) {
        d->m_type = DecorationPlanetObject::Type::Asteroid;
        d->m_scaleMinMax = {0.5f, 1.6f};
        d->m_rotationMinMax = {4, 12};
        d->m_worldRotationRadiusMinMax = {0.5f, 3};
        d->m_worldRotationSpeedMinMax = {0.5f, 2.0f};
    } else {
        d->m_type = DecorationPlanetObject::Type::Background;
        // Small and far: they must read as distant worlds, never as the planets to land on.
        d->m_scaleMinMax = {5, 11};
        d->m_posXMinMax = {-70, 70};
        d->m_posZMinMax = {180, 260};
        d->m_rotationMinMax = {1, 3};
        d->m_worldRotationRadiusMinMax = {2, 6};
        d->m_worldRotationSpeedMinMax = {0.05f, 0.2f};
        // Hung on the root beside the rotating node, so turning that node does not turn the
        // atmosphere.
        vx::GameObject* shell = vx::GameObject::Create("Atmosphere", &root->transform());
        auto* r = shell->AddComponent<vx::MeshRenderer>();
        r->mesh = S().shell;
        r->material = S().atmosphere;
        d->m_atmosphere = r;
    }
    return root;
}

}  // namespace

vx::Prefab BackgroundPlanet() {
    // Nothing is built until the prefab is called, and each call makes a separate object.
    return [](vx::Transform* parent) { return Decoration(parent, false); };
}
vx::Prefab Asteroid() {
    return [](vx::Transform* parent) { return Decoration(parent, true); };
}
vx::Prefab SmallStar() {
    return [](vx::Transform* parent) { return Star(parent, false); };
}
vx::Prefab BigStar() {
    return [](vx::Transform* parent) { return Star(parent, true); };
}
vx::Prefab Glow() {
    return [](vx::Transform* parent) {
        vx::GameObject* root = vx::GameObject::Create("Glow", parent);
        // Both sprites lie under one root and differ in falloff; the component gets them as a
        // list, together with the scale range.
        auto* glow = root->AddComponent<BackgroundGlowObject>();
        glow->m_scaleMinMax = {45, 120};
        // Their soft spots are empty outside the inscribed circle: drawn as discs.
        glow->m_glowObjects = {Sprite("Round", &root->transform(), S().glowRound, 1, S().disc),
                               Sprite("Wide", &root->transform(), S().glowWide, 1, S().disc)};
        return root;
    };
}

}  // namespace BackdropModels
