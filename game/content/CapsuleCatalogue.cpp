/*
 * Turns a fixed table of looks into what each capsule needs: a flight model, a satellite that
 * carries a small copy of it, a flag and an icon. Callers name a capsule by its index, which is
 * clamped to the table wherever it is used for a lookup. Models are assembled anew on every prefab
 * call from one shared set of meshes, while flags and icons are painted pixel by pixel, kept and
 * shared. Entries gathers the results into one list. Icon takes a lock because it can replace a
 * picture later; the flag list is only read once built.
 */
#include "game/content/CapsuleCatalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/RocketArt.h"
#include "game/content/RocketEffects.h"
#include "game/flight/SpaceshipCapsuleHead.h"

namespace CapsuleCatalogue {

namespace {

using RocketArt::AddPart;
namespace C = RocketArt::Color;

enum class Nose { Ball, Cone, Dome };
enum class Pattern { Stripes, Tricolour, Disc, Star, Diagonal, Chevron };

// One row of the table. The accent colours the nose, stripe, shield and foot pads, the second
// colour the trim and shield band; both also go into the flag and the icon. The feet count sets
// how many legs are spread around the base.
struct Look {
    const char* name;
    glm::vec4 accent;
    glm::vec4 second;
    Nose nose;
    int feet;
    Pattern flag;
    bool exclusive;
};

// Entry 2 is the exclusive gold capsule.
const std::array<Look, 10> kLooks{{
    {"先锋号", {0.93f, 0.20f, 0.22f, 1}, {1, 1, 1, 1}, Nose::Ball, 3, Pattern::Stripes, false},
    {"晨星号",
     {0.16f, 0.52f, 0.98f, 1},
     {1.0f, 0.85f, 0.2f, 1},
     Nose::Cone,
     3,
     Pattern::Star,
     false},
    {"金翼纪念号",
     {1.0f, 0.78f, 0.15f, 1},
     {0.95f, 0.35f, 0.1f, 1},
     Nose::Dome,
     4,
     Pattern::Chevron,
     true},
    {"翠鸟号",
     {0.05f, 0.78f, 0.6f, 1},
     {0.1f, 0.3f, 0.6f, 1},
     Nose::Ball,
     4,
     Pattern::Tricolour,
     false},
    {"火凤号",
     {1.0f, 0.45f, 0.08f, 1},
     {0.85f, 0.1f, 0.2f, 1},
     Nose::Cone,
     3,
     Pattern::Diagonal,
     false},
    {"冰晶号", {0.55f, 0.85f, 1.0f, 1}, {1, 1, 1, 1}, Nose::Dome, 3, Pattern::Disc, false},
    {"紫电号",
     {0.62f, 0.30f, 0.95f, 1},
     {1.0f, 0.9f, 0.3f, 1},
     Nose::Cone,
     4,
     Pattern::Star,
     false},
    {"樱花号", {0.98f, 0.45f, 0.68f, 1}, {1, 1, 1, 1}, Nose::Ball, 3, Pattern::Disc, false},
    {"夜航号",
     {0.25f, 0.28f, 0.70f, 1},
     {0.4f, 0.95f, 1.0f, 1},
     Nose::Dome,
     4,
     Pattern::Chevron,
     false},
    {"琥珀号",
     {0.90f, 0.55f, 0.15f, 1},
     {0.35f, 0.2f, 0.1f, 1},
     Nose::Ball,
     4,
     Pattern::Tricolour,
     false},
}};

const Look& LookOf(int index) {
    // An index outside the table gives the nearest end: -1 reads entry 0, and 10 reads entry 9.
    return kLooks[std::size_t(std::clamp(index, 0, int(kLooks.size()) - 1))];
}

// The sizes are matched to each other, so change them together: the stripe (0.9) and base ring
// (0.94) are slightly wider than the body (0.88), and the shield band (1.13) is slightly wider
// than the shield (1.12), which keeps the bands from sinking into the surface.
struct CapsuleMeshes {
    vx::MeshPtr body = vx::MeshFactory::Cone(0.88f, 1.2f, 10, true, 0.38f);
    vx::MeshPtr ball = vx::MeshFactory::Icosphere(0.42f, 1, {}, true);
    vx::MeshPtr cone = vx::MeshFactory::Cone(0.38f, 0.55f, 10, true);
    vx::MeshPtr dome = vx::MeshFactory::Sphere(0.4f, 10, 6, true);
    vx::MeshPtr window = vx::MeshFactory::Icosphere(0.23f, 1, {}, true);
    vx::MeshPtr stripe = vx::MeshFactory::Cylinder(0.9f, 0.12f, 10, true);
    vx::MeshPtr engine = vx::MeshFactory::Cone(0.3f, 0.22f, 8, true, 0.18f);
    vx::MeshPtr base = vx::MeshFactory::Cylinder(0.94f, 0.18f, 12, true);
    vx::MeshPtr leg = vx::MeshFactory::Box(glm::vec3(0.08f, 0.8f, 0.08f));
    vx::MeshPtr pad = vx::MeshFactory::Cylinder(0.15f, 0.06f, 8, true);
    // The shield is a blunt cone with a tip, roomy enough to hide every nose and window.
    vx::MeshPtr shield = vx::MeshFactory::Cone(1.12f, 1.9f, 10, true, 0.38f);
    vx::MeshPtr shieldTip = vx::MeshFactory::Cone(0.38f, 0.5f, 10, true);
    vx::MeshPtr shieldBand = vx::MeshFactory::Cylinder(1.13f, 0.14f, 10, true);
    // Satellite.
    vx::MeshPtr satBody = vx::MeshFactory::Box(glm::vec3(0.6f, 0.5f, 0.5f));
    vx::MeshPtr panel = vx::MeshFactory::Box(glm::vec3(1.0f, 0.04f, 0.45f));
    vx::MeshPtr mast = vx::MeshFactory::Cylinder(0.03f, 0.5f, 6, true);
    vx::MeshPtr dish = vx::MeshFactory::Cone(0.22f, 0.12f, 10, true);
    vx::MeshPtr light = vx::MeshFactory::Icosphere(0.09f, 1, {}, true);
};

const CapsuleMeshes& Meshes() {
    static const CapsuleMeshes meshes;
    return meshes;
}

// The capsule's meshes under root. With a head they are wired to it for flight; without one
// (a display copy) the capsule shows its base and feet and no shield.
void BuildCapsuleParts(vx::GameObject* root, int index, SpaceshipCapsuleHead* head) {
    const Look& look = LookOf(index);
    const CapsuleMeshes& m = Meshes();
    AddPart(root, "Body", m.body, C::Hull, glm::vec3(0));
    // Each nose mesh has its own height, so each needs its own offset to sit on top of the body.
    // The dome is also flattened to three quarters.
    switch (look.nose) {
        case Nose::Ball:
            AddPart(root, "Nose", m.ball, look.accent, glm::vec3(0, 0.72f, 0));
            break;
        case Nose::Cone:
            AddPart(root, "Nose", m.cone, look.accent, glm::vec3(0, 0.86f, 0));
            break;
        case Nose::Dome:
            AddPart(root, "Nose", m.dome, look.accent, glm::vec3(0, 0.62f, 0), glm::vec3(0),
                    glm::vec3(1, 0.75f, 1));
            break;
    }
    // The window sits on the -z side and is flattened to 0.4 of its depth, so it reads as a pane
    // and not as a ball.
    AddPart(root, "Window", m.window, C::Window, glm::vec3(0, 0.08f, -0.56f), glm::vec3(0),
            glm::vec3(1, 1, 0.4f), RocketArt::Bright());
    AddPart(root, "Stripe", m.stripe, look.accent, glm::vec3(0, -0.5f, 0));
    // The renderer is kept because the head, if there is one, gets it below.
    vx::MeshRenderer* engine = AddPart(root, "Engine", m.engine, C::Metal, glm::vec3(0, -0.72f, 0));

    // Base and feet each get a node of their own, so the head can hold either as a single object
    // whatever the number of parts inside.
    vx::GameObject* base = vx::GameObject::Create("Base", &root->transform());
    AddPart(base, "Ring", m.base, C::HullShade, glm::vec3(0, -0.68f, 0));
    AddPart(base, "Trim", m.stripe, look.second, glm::vec3(0, -0.6f, 0), glm::vec3(0),
            glm::vec3(1.02f, 0.5f, 1.02f));

    vx::GameObject* feet = vx::GameObject::Create("Feet", &root->transform());
    for (int i = 0; i < look.feet; ++i) {
        // Legs are evenly spaced and turned by half a step: three feet stand at 60, 180 and 300
        // degrees, four at 45, 135, 225 and 315. A look with no feet skips the loop, so the
        // division by zero cannot happen.
        const float a = 360.0f * float(i) / float(look.feet) + 180.0f / float(look.feet);
        const float rad = glm::radians(a);
        // Angle 0 points along +z. The same angle turns the leg node, so in its own space +z leads
        // outwards and one set of strut and pad offsets fits every leg.
        const glm::vec3 out(std::sin(rad), 0, std::cos(rad));
        vx::GameObject* legNode =
            vx::GameObject::Create("Leg" + std::to_string(i), &feet->transform());
        legNode->transform().SetLocalPosition(out * 0.62f + glm::vec3(0, -0.7f, 0));
        legNode->transform().SetLocalEulerAngles(glm::vec3(0, a, 0));
        // Splayed outwards, its pad flat on the ground below the base.
        AddPart(legNode, "Strut", m.leg, C::Metal, glm::vec3(0, -0.34f, 0.16f),
                glm::vec3(-24, 0, 0));
        AddPart(legNode, "Pad", m.pad, look.accent, glm::vec3(0, -0.72f, 0.33f));
    }
    // All that follows is wired to the head, so a display copy has to leave here.
    if (!head) return;

    head->m_podsWithSmallFX.push_back(vx::Ref<vx::MeshRenderer>(engine));
    head->m_base = vx::Ref<vx::GameObject>(base);
    head->m_feet = vx::Ref<vx::GameObject>(feet);

    vx::GameObject* shield = vx::GameObject::Create("Shield", &root->transform());
    shield->transform().SetLocalPosition(glm::vec3(0, 0.25f, 0));
    AddPart(shield, "Cover", m.shield, look.accent, glm::vec3(0));
    AddPart(shield, "Tip", m.shieldTip, look.accent, glm::vec3(0, 1.2f, 0));
    AddPart(shield, "CoverBand", m.shieldBand, look.second, glm::vec3(0, -0.85f, 0));
    // The shield has a body of its own so that it can move apart from the capsule. Being kinematic
    // and without gravity, it is not pushed by forces while mounted; its mass and drag count only
    // once it is made dynamic.
    auto* shieldBody = shield->AddComponent<vx::Rigidbody>();
    shieldBody->SetIsKinematic(true);
    shieldBody->SetUseGravity(false);
    shieldBody->SetMass(1);
    shieldBody->SetAngularDrag(0.2f);
    head->m_shield = vx::Ref<vx::Rigidbody>(shieldBody);
}

vx::GameObject* BuildCapsule(vx::Transform* parent, int index) {
    vx::GameObject* root =
        vx::GameObject::Create(std::string("Capsule") + std::to_string(index), parent);
    auto* head = root->AddComponent<SpaceshipCapsuleHead>();
    // One simple capsule shape on the root stands for all the parts, which carry no colliders from
    // this code.
    auto* collider = root->AddComponent<vx::CapsuleCollider>();
    collider->SetRadius(0.95f);
    collider->SetHeight(2.6f);
    collider->SetCenter(glm::vec3(0, 0.15f, 0));
    // If no icon has been asked for before, this call paints the icons of the whole catalogue
    // before the model is finished.
    head->m_capsuleIcon = Icon(index);
    BuildCapsuleParts(root, index, head);
    return root;
}

// Made of visible parts only: no collider, rigid body or capsule head is added here.
vx::GameObject* BuildSatellite(vx::Transform* parent, int index) {
    const Look& look = LookOf(index);
    const CapsuleMeshes& m = Meshes();
    vx::GameObject* root = vx::GameObject::Create(
        std::string("CapsuleSatelliteModel") + std::to_string(index), parent);
    AddPart(root, "Body", m.satBody, C::Hull, glm::vec3(0));
    // The band is the body's own box scaled: 4% wider so that it shows outside, and 0.3 as tall,
    // which makes it 0.15 high.
    AddPart(root, "Band", m.satBody, look.accent, glm::vec3(0), glm::vec3(0),
            glm::vec3(1.04f, 0.3f, 1.04f));
    const glm::vec4 panelColor{0.15f, 0.28f, 0.65f, 1};
    AddPart(root, "PanelL", m.panel, panelColor, glm::vec3(-0.85f, 0, 0));
    AddPart(root, "PanelR", m.panel, panelColor, glm::vec3(0.85f, 0, 0));
    AddPart(root, "Mast", m.mast, C::Metal, glm::vec3(0, 0.5f, 0));
    // Turned over, so the wide end of the cone faces up.
    AddPart(root, "Dish", m.dish, look.second, glm::vec3(0, 0.78f, 0), glm::vec3(180, 0, 0));
    AddPart(root, "Light", m.light, look.accent, glm::vec3(0, 0.32f, -0.26f), glm::vec3(0),
            glm::vec3(1), RocketArt::Bright());
    // A tiny copy of the capsule it carries, under the body.
    vx::GameObject* mini = vx::GameObject::Create("Cargo", &root->transform());
    mini->transform().SetLocalPosition(glm::vec3(0, -0.55f, 0));
    mini->transform().SetLocalScale(glm::vec3(0.3f));
    // No head is passed, so the cargo has no shield and no physics body. The scale on its node
    // shrinks the parts and their offsets alike.
    BuildCapsuleParts(mini, index, nullptr);
    return root;
}

// --- Pictures -----------------------------------------------------------------------------

void FillRect(vx::Texture2D& t, int x0, int y0, int x1, int y1, const glm::vec4& c) {
    // The end column and row are left out, and the rectangle is cut to the texture, so a caller
    // may pass bounds beyond the edge. An empty or reversed rectangle paints nothing.
    for (int y = std::max(0, y0); y < std::min(t.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x) t.SetPixel(x, y, c);
}

// The pixel columns (or rows) [first, last) whose centres lie less than `reach` from `centre`,
// and a pixel more besides: a shape of that reach leaves every other pixel as it is.
struct Span {
    int first, last;
};
// For centre 64, reach 60.5 and size 128 the span is [2, 126). The value is limited while still a
// float, because converting one that does not fit into an int is undefined.
Span Around(float centre, float reach, int size) {
    const auto clamped = [size](float v) { return v > 0 ? (v < float(size) ? int(v) : size) : 0; };
    return {clamped(std::floor(centre - reach - 1.0f)), clamped(std::ceil(centre + reach + 1.0f))};
}

// Anti-aliased disc by coverage of the pixel centre's distance.
void FillDisc(vx::Texture2D& t, float cx, float cy, float r, const glm::vec4& c) {
    // Outside r + 0.5 of the centre a pixel has no coverage.
    const Span xs = Around(cx, r + 0.5f, t.Width()), ys = Around(cy, r + 0.5f, t.Height());
    // Well inside r - 0.5 the coverage is whole and the disc's colour replaces the pixel's.
    const float whole = r > 1.0f ? (r - 0.6f) * (r - 0.6f) : -1.0f;
    for (int y = ys.first; y < ys.last; ++y)
        for (int x = xs.first; x < xs.last; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy < whole) {
                t.SetPixel(x, y, c);
                continue;
            }
            const float d = std::hypot(dx, dy);
            // Coverage falls from 1 to 0 across one pixel at the rim: with r = 60, a distance of
            // 59.5 gives 1, 60 gives 0.5 and 60.5 gives 0. The blend includes alpha, so a disc on
            // a clear background gets a soft, partly clear edge.
            const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (a > 0) t.SetPixel(x, y, glm::mix(t.GetPixel(x, y), c, a));
        }
}

// Inside the five-pointed star of outer radius r (polar test with a rounded tip profile).
void FillStar(vx::Texture2D& t, float cx, float cy, float r, const glm::vec4& c) {
    const float inner = r * 0.42f;
    // The star's edge never reaches farther than the larger of its radii.
    const float reach = std::max(r, inner);
    const Span xs = Around(cx, reach, t.Width()), ys = Around(cy, reach, t.Height());
    for (int y = ys.first; y < ys.last; ++y)
        for (int x = xs.first; x < xs.last; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::hypot(dx, dy);
            float a = std::atan2(dx, dy);  // 0 points up
            const float sector = glm::two_pi<float>() / 5.0f;
            // The absolute value mirrors the left half onto the right, and the remainder folds the
            // tips onto one sector of 72 degrees. Tips fall at 0 and 72, the notch at 36.
            a = std::fmod(std::fabs(a), sector);
            const float f = std::fabs(a / sector * 2.0f - 1.0f);  // 1 at a tip, 0 between
            // Squaring bends the sides inwards. With r = 20 the notch is at 8.4 and the tip at 20,
            // but halfway between them the edge is only at 11.3, not 14.2.
            const float edge = inner + (r - inner) * f * f;
            if (d <= edge) t.SetPixel(x, y, c);
        }
}

// An ellipse outline of half-axes rx, ry and stroke width, tilted by `tilt` (radians).
void FillEllipseRing(vx::Texture2D& t, float cx, float cy, float rx, float ry, float width,
                     const glm::vec4& c, float tilt) {
    const float cs = std::cos(tilt), sn = std::sin(tilt);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The pixel is turned into the ellipse's own axes and divided by the half-axes, so the
            // outline becomes the circle of radius 1. Both half-axes must therefore be non-zero.
            const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
            // The distance is brought back to pixels with the shorter half-axis, so the stroke has
            // its stated width there and grows towards the long ends: for 34 by 12 and width 2.5
            // it is about 7 pixels at the tips.
            const float d = std::fabs(std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry);
            const float cover = std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0) t.SetPixel(x, y, glm::mix(t.GetPixel(x, y), c, cover));
        }
}

// A planet with a tilted ring: the colonies' emblem.
void FillRingedPlanet(vx::Texture2D& t, float cx, float cy, float r, const glm::vec4& c) {
    const glm::vec4 ring = glm::mix(c, glm::vec4(1), 0.55f);
    // The order matters: the whole ring goes down first, the disc then hides its middle, and the
    // last pass puts back the half that lies in front.
    FillEllipseRing(t, cx, cy, r * 1.9f, r * 0.6f, std::max(2.0f, r * 0.22f), ring, -0.35f);
    FillDisc(t, cx, cy, r, c);
    // The front half of the ring crosses over the planet.
    const float cs = std::cos(-0.35f), sn = std::sin(-0.35f);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float u = (dx * cs + dy * sn) / (r * 1.9f), v = (-dx * sn + dy * cs) / (r * 0.6f);
            const float d = std::fabs(std::sqrt(u * u + v * v) - 1.0f) * r * 0.6f;
            // Rows count upwards, so v < 0 is the lower half. The limit is half the stroke used
            // above, so both halves match: for r = 15 the stroke is 3.3 and the limit 1.65.
            if (v < 0 && d < std::max(1.0f, r * 0.11f)) t.SetPixel(x, y, ring);
        }
}

// A rocket standing at (cx, cy) of height h: nose, body, two fins and a window.
void FillRocket(vx::Texture2D& t, float cx, float cy, float h, const glm::vec4& c) {
    // Half the body's width: a rocket of height 16 has a body about 5.8 pixels wide.
    const float half = h * 0.18f;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;  // dy up
            bool in = false;
            if (dy >= -h * 0.5f && dy <= h * 0.2f && std::fabs(dx) <= half) in = true;  // body
            // The nose narrows in a straight line, from the full body width at 0.2 of the height
            // to a point at 0.5.
            if (dy > h * 0.2f && dy <= h * 0.5f &&
                std::fabs(dx) <= half * (1.0f - (dy - h * 0.2f) / (h * 0.3f)))
                in = true;  // nose
            if (dy >= -h * 0.5f && dy <= -h * 0.15f && std::fabs(dx) <= half * 2.2f &&
                std::fabs(dx) >= half && (std::fabs(dx) - half) <= (dy + h * 0.5f) * 0.9f)
                in = true;  // fins
            if (in) t.SetPixel(x, y, c);
        }
    // The window goes on last, since the loop above would paint over it.
    FillDisc(t, cx, cy + h * 0.02f, half * 0.55f,
             glm::mix(c, glm::vec4(0.1f, 0.2f, 0.4f, 1), 0.7f));
}

// The background covers the whole flag first, then the emblem, then the hem, each over the one
// before. Row 0 is the bottom.
vx::TexturePtr MakeFlag(int index) {
    const Look& look = LookOf(index);
    constexpr int kW = 96, kH = 64;
    auto tex = std::make_shared<vx::Texture2D>(kW, kH, glm::vec4(1));
    tex->name = std::string("Flag") + std::to_string(index);
    vx::Texture2D& t = *tex;
    const glm::vec4 a = look.accent, b = look.second, w{1, 1, 1, 1};
    switch (look.flag) {
        case Pattern::Stripes:
            // Speed lines under a rocket: the pioneer's flag.
            FillRect(t, 0, 0, kW, kH, a);
            // Each line is 3 pixels high, 7 rows above the last and 10 columns shorter on the
            // left: they start at columns 8, 18 and 28 and all end at 88.
            for (int s = 0; s < 3; ++s) FillRect(t, 8 + 10 * s, 10 + 7 * s, kW - 8, 13 + 7 * s, w);
            FillRocket(t, kW * 0.5f, kH * 0.62f, 16, b == w ? w : b);
            break;
        case Pattern::Tricolour:
            FillRect(t, 0, 0, kW / 3, kH, a);
            FillRect(t, kW / 3, 0, kW * 2 / 3, kH, w);
            FillRect(t, kW * 2 / 3, 0, kW, kH, b);
            FillRingedPlanet(t, kW / 2.0f, kH / 2.0f, 9, glm::mix(a, b, 0.5f));
            break;
        case Pattern::Disc:
            FillRect(t, 0, 0, kW, kH, w);
            FillRingedPlanet(t, kW / 2.0f, kH / 2.0f, 15, a);
            break;
        case Pattern::Star:
            FillRect(t, 0, 0, kW, kH, a);
            // The ring is drawn before the star, so the star covers its middle.
            FillEllipseRing(t, kW / 2.0f, kH / 2.0f, 34, 12, 2.5f, w, -0.35f);
            FillStar(t, kW / 2.0f, kH / 2.0f, 20, b);
            break;
        case Pattern::Diagonal:
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // Zero along the diagonal from bottom left to top right. Within 0.12 of it
                    // lies the white band, about 23 pixels wide along a row; the accent fills the
                    // lower right, where the rocket goes.
                    const float s = float(x) / kW - float(y) / kH;
                    t.SetPixel(x, y, s > 0.12f ? a : s < -0.12f ? b : w);
                }
            FillRocket(t, kW * 0.72f, kH * 0.3f, 11, w);
            break;
        case Pattern::Chevron:
            FillRect(t, 0, 0, kW, kH, a);
            for (int y = 0; y < kH; ++y) {
                // Whole-number steps, multiplied before dividing to keep the slope of 1.5: the
                // wedge reaches column 48 at the middle row, 24 at row 16 and 0 at row 0.
                const int reach = kW / 2 - std::abs(y - kH / 2) * kW / kH;
                FillRect(t, 0, y, reach, y + 1, b);
                // White covers all but the last 14 columns of the wedge, leaving a V in the second
                // colour. Where the wedge is shorter than that, no white is drawn.
                FillRect(t, 0, y, std::max(0, reach - 14), y + 1, w);
            }
            FillStar(t, kW * 0.72f, kH * 0.5f, 11, w);
            break;
    }
    // A darker hem so the flag reads against a white sky or a white planet.
    const glm::vec4 hem = glm::mix(a, glm::vec4(0, 0, 0, 1), 0.35f);
    FillRect(t, 0, 0, kW, 2, hem);
    FillRect(t, 0, kH - 2, kW, kH, hem);
    FillRect(t, 0, 0, 2, kH, hem);
    FillRect(t, kW - 2, 0, kW, kH, hem);
    tex->Apply();
    return tex;
}

vx::TexturePtr MakeIcon(int index) {
    const Look& look = LookOf(index);
    constexpr int kS = 128;
    // Starts clear, so everything outside the round badge stays see-through.
    auto tex = std::make_shared<vx::Texture2D>(kS, kS, glm::vec4(1, 1, 1, 0));
    tex->name = std::string("CapsuleIcon") + std::to_string(index);
    vx::Texture2D& t = *tex;
    FillDisc(t, 64, 64, 60, glm::mix(look.accent, glm::vec4(0, 0, 0, 1), 0.25f));
    // Six pixels smaller than the disc below it, which leaves a darker rim.
    FillDisc(t, 64, 64, 54, look.accent);
    // The capsule: a trapezoid body, its nose and its window.
    for (int y = 30; y < 84; ++y) {
        // The half-width shrinks from 34 at row 30 to 16 at row 83, so the body narrows upwards.
        const float f = float(y - 30) / 54.0f;  // 0 at the bottom
        const int half = int(34 - 18 * f);
        FillRect(t, 64 - half, y, 64 + half, y + 1, glm::vec4(1));
    }
    FillRect(t, 26, 24, 102, 32, glm::mix(look.second, glm::vec4(1), 0.2f));
    // Painted after the body because the nose overlaps its top rows; the window and its small
    // highlight follow in the same way.
    FillDisc(t, 64, 90, 15, look.nose == Nose::Cone ? glm::vec4(1) : look.second);
    FillDisc(t, 64, 58, 11, C::Window);
    FillDisc(t, 60, 62, 3.5f, glm::vec4(1, 1, 1, 1));
    tex->Apply();
    // Drawn by the interface only: its pixels go once they are on the GPU (Icon paints it again
    // if that copy goes with its context).
    tex->releasePixelsAfterUpload = true;
    return tex;
}

}  // namespace

int Count() {
    return int(kLooks.size());
}

vx::Prefab CapsuleModel(int index) {
    // The index is captured by value, so the prefab can be kept and called long after this
    // function returns.
    return [index](vx::Transform* parent) { return BuildCapsule(parent, index); };
}

vx::Prefab SatelliteModel(int index) {
    return [index](vx::Transform* parent) { return BuildSatellite(parent, index); };
}

vx::TexturePtr FlagTexture(int index) {
    // The first call paints every flag, and other threads that arrive meanwhile wait for it.
    // MakeFlag does not ask for the pixels to be released, so there is no repainting here as there
    // is for icons.
    static const std::vector<vx::TexturePtr> flags = [] {
        std::vector<vx::TexturePtr> out;
        for (int i = 0; i < Count(); ++i) out.push_back(MakeFlag(i));
        return out;
    }();
    return flags[std::size_t(std::clamp(index, 0, Count() - 1))];
}

vx::TexturePtr Icon(int index) {
    static std::mutex painting;
    static std::vector<vx::TexturePtr> icons = [] {
        std::vector<vx::TexturePtr> out;
        for (int i = 0; i < Count(); ++i) out.push_back(MakeIcon(i));
        return out;
    }();
    const std::size_t i = std::size_t(std::clamp(index, 0, Count() - 1));
    // The lock covers the check, the repaint and the copying of the pointer, so two threads cannot
    // replace the same icon at once.
    const std::lock_guard<std::mutex> lock(painting);
    // Only the list gets the new picture. A caller that kept the earlier pointer still holds the
    // earlier texture and has to ask again.
    if (icons[i]->Lost()) icons[i] = MakeIcon(int(i));
    return icons[i];
}

void PaintAll() {
    // One call to each is enough, because the first request paints the whole list whatever the
    // index.
    Icon(0);
    FlagTexture(0);
}

// Each call returns a new vector, but the textures in it are the shared ones and the models are
// prefabs, so no objects are created here.
std::vector<BoxItem> Entries() {
    std::vector<BoxItem> out;
    for (int i = 0; i < Count(); ++i) {
        BoxItem item;
        item.Index = i;
        item.Name = LookOf(i).name;
        item.Capsule = CapsuleModel(i);
        item.FlagTexture = FlagTexture(i);
        item.Satellite = SatelliteModel(i);
        item.Exclusive = LookOf(i).exclusive;
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace CapsuleCatalogue
