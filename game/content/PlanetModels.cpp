/*
 * Turns a planet family and a look number into a finished object tree, and packs such builders
 * into charts, decoration lists and registered resources. MakeLook derives the colours, terrain
 * and extras by arithmetic alone, so the same inputs give the same planet. MeshesFor caches the
 * heavy geometry per family, look and detail, and BuildPlanet hangs those shared meshes under a
 * new root with the look's colours. The public functions mostly return closures: no mesh is made
 * until one is called with a parent, and the first such call for a look pays for its geometry. The
 * static caches have no locking.
 */
#include "game/content/PlanetModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/PlanetArt.h"
#include "game/solarsystem/PlanetCloud.h"
#include "game/solarsystem/PlanetParameters.h"

namespace PlanetModels {

namespace {

using PlanetArt::AddPart;
using PlanetArt::Rgb;
using PlanetArt::Shift;
using ThemeData::PlanetFamily;

// Backdrop uses a coarser sphere; Home gets flatter ground, no ring and no ice cap. The value is
// part of the mesh cache key, so each detail has its own meshes.
enum class Detail { Landable, Backdrop, Home };

struct Look {
    PlanetArt::SurfaceStyle surface;
    glm::vec4 atmosphere{1};
    bool ring = false;
    glm::vec4 ringColor{1};
    float ringTilt = 20;
    bool clouds = false;
    float cracksBelow = -1;  // glowing lowlands (lava) below this height
    glm::vec4 crackColor{1};
};

// Indexed by the enum's number, so the names must stay in the enum's order; the remainder keeps an
// unexpected value inside the array.
const char* FamilyName(PlanetFamily f) {
    static constexpr std::array<const char*, 6> kNames{"Rocky", "Icy",   "Lava",
                                                       "Gas",   "Ocean", "Desert"};
    return kNames[std::size_t(f) % kNames.size()];
}

// The twelve looks of a family turn its palette around the colour wheel a little, darken or
// brighten it and change the terrain's scale, so a stack of ten reads as one family of siblings.
Look MakeLook(PlanetFamily family, int look, Detail detail) {
    // Wraps in both directions, since % keeps the sign in C++: with twelve looks, -1 gives -1 + 12
    // = 11 and 12 gives 0.
    look = ((look % kLooksPerFamily) + kLooksPerFamily) % kLooksPerFamily;
    Look l;
    PlanetArt::SurfaceStyle& s = l.surface;
    // Each family and look gets its own seed: 97 and 13 share no factor, and look numbers differ
    // by less than 97, so two pairs cannot meet on one sum.
    s.seed = std::uint32_t(family) * 97u + std::uint32_t(look) * 13u + 1u;
    s.subdivisions = detail == Detail::Backdrop ? 2 : 3;
    // Stepping by 5 around 12 visits all twelve hues once and keeps neighbouring looks apart:
    // looks 0, 1 and 2 turn by -30, -5 and +20 degrees.
    const float hue = float((look * 5) % 12 - 6) * 5.0f;  // -30 .. +25 degrees
    const float value = 0.88f + 0.06f * float(look % 3);  // .88, .94, 1.0
    // Saturation changes every three looks, 0.9 for 0 to 2 and 1.0 for 3 to 5, while the terrain
    // scale below changes every two, so the variations do not move in step.
    const float sat = 0.9f + 0.1f * float((look / 3) % 2);
    const float freq = 0.85f + 0.15f * float((look / 2) % 4);  // .85 .. 1.3
    auto tone = [&](std::uint32_t rgb) { return Shift(Rgb(rgb), hue, sat, value); };
    switch (family) {
        case ThemeData::Rocky:
            s.noiseAmplitude = 0.07f;
            s.noiseFrequency = 1.9f * freq;
            s.low = tone(0x5E2F22);
            s.mid = tone(0x9C4A2C);
            s.high = tone(0xC9875A);
            s.peak = tone(0xEAD7B8);
            s.peakFrom = 0.86f;
            l.atmosphere = Rgb(0xFF9A66) * 0.55f;
            // Looks 3 and 8 of the twelve get a ring.
            l.ring = look % 5 == 3;
            l.ringColor = tone(0xD9B38C);
            break;
        case ThemeData::Icy:
            s.noiseAmplitude = 0.05f;
            s.noiseFrequency = 1.6f * freq;
            s.low = tone(0x4F8FD0);
            s.mid = tone(0xA9D4F2);
            s.high = tone(0xE6F4FF);
            s.peak = Rgb(0xFFFFFF);
            s.peakFrom = 0.8f;
            s.polarCaps = 0.25f + 0.05f * float(look % 3);
            l.atmosphere = Rgb(0x9AE6FF) * 0.6f;
            l.ring = look % 4 == 1;
            l.ringColor = Rgb(0xDDF3FF);
            break;
        case ThemeData::Lava:
            s.noiseAmplitude = 0.08f;
            s.noiseFrequency = 2.1f * freq;
            // Kept near black and not toned, so the additive cracks laid over the lowest ground
            // stand out.
            s.low = Rgb(0x120807);
            s.mid = tone(0x33190F);
            s.high = tone(0x5B3427);
            s.peak = tone(0x7A4A36);
            s.peakFrom = 0.9f;
            l.cracksBelow = 0.28f + 0.04f * float(look % 3);
            // The glow turns only half as far as the rock, at most 15 degrees, so it stays a fiery
            // colour in each look.
            l.crackColor = Shift(Rgb(0xFF6A12), hue * 0.5f, 1.0f, 1.0f);
            l.atmosphere = Rgb(0xFF5A1E) * 0.65f;
            break;
        case ThemeData::Gas:
            // Almost smooth, because the stripes come from latitude and not from height.
            s.noiseAmplitude = 0.012f;
            s.noiseFrequency = 2.4f * freq;
            s.banded = true;
            // Gives 7, 9 or 11 bands. An odd count puts the middle band, which Surface brightens,
            // across the equator.
            s.bands = 7 + 2 * (look % 3);
            {
                static constexpr std::array<std::array<std::uint32_t, 4>, 4> kGas{{
                    {0xC98E5A, 0xEED2A6, 0xA35A3C, 0xFFF0D8},  // amber
                    {0x2F6FD1, 0x6FC3E8, 0x1D3F8F, 0xCDEBFF},  // blue
                    {0xC2578F, 0xF0A6C8, 0x7A3A8F, 0xFFE0F0},  // rose
                    {0x3FA88A, 0xA8E6C2, 0x2A6B6A, 0xE8FFF2},  // mint
                }};
                const auto& p = kGas[std::size_t(look % 4)];
                s.low = tone(p[0]);
                s.mid = tone(p[1]);
                s.high = tone(p[2]);
                s.peak = tone(p[3]);
                l.atmosphere = tone(p[1]) * 0.55f;
                l.ringColor = tone(p[3]);
            }
            l.ring = look % 2 == 0;
            l.ringTilt = 14.0f + float(look % 3) * 9.0f;
            break;
        case ThemeData::Ocean:
            s.noiseAmplitude = 0.06f;
            s.noiseFrequency = 1.7f * freq;
            // Between 0.42 and 0.57 of the height range lies under water, depending on the look.
            s.seaLevel = 0.42f + 0.05f * float(look % 4);
            s.sea = tone(0x1C78D6);
            s.low = tone(0x4DBA55);
            s.mid = tone(0x2E8B3D);
            s.high = tone(0x8E7A4C);
            s.peak = Rgb(0xF7FBFF);
            s.peakFrom = 0.9f;
            s.polarCaps = look % 3 == 0 ? 0.18f : 0.0f;
            l.atmosphere = Rgb(0x6FC8FF) * 0.7f;
            l.clouds = true;
            break;
        // Shares its case with default, so a family value outside the list still gets a complete
        // look.
        case ThemeData::Desert:
        default:
            s.noiseAmplitude = 0.055f;
            s.noiseFrequency = 1.4f * freq;
            s.low = tone(0xB8733F);
            s.mid = tone(0xE0A65E);
            s.high = tone(0xF2CF8E);
            s.peak = tone(0xFFF0C9);
            s.peakFrom = 0.92f;
            l.atmosphere = Rgb(0xFFD08A) * 0.5f;
            l.ring = look % 6 == 5;
            l.ringColor = tone(0xF5DDB0);
            l.clouds = look % 4 == 2;
            break;
    }
    // Comes after the switch because it scales and overrides what the family has just set. Clouds
    // and lava cracks are left as they are.
    if (detail == Detail::Home) {
        // Gentle hills: the tower and the pad stand on the top of this sphere.
        s.noiseAmplitude *= 0.25f;
        s.noiseFrequency *= 2.0f;
        s.subdivisions = 3;
        // The pad stands on the pole: no ice cap there, and more land than sea around it.
        s.polarCaps = 0;
        if (s.seaLevel >= 0) s.seaLevel = 0.3f;
        l.ring = false;
    }
    return l;
}

// Geometry shared by all copies of one look; an empty `cracks` or `ring` means the look has none,
// and BuildPlanet then skips that part.
struct Meshes {
    vx::MeshPtr surface, cracks, ring;
    std::vector<std::pair<glm::vec3, float>> cloudPuffs;  // direction, size
};

// Returns a reference into the cache. It stays valid because std::map does not move its entries
// when others are added, and a rebuilt entry is assigned in place.
const Meshes& MeshesFor(PlanetFamily family, int look, Detail detail) {
    static std::map<std::tuple<int, int, int>, Meshes> cache;
    const auto key = std::make_tuple(int(family), look, int(detail));
    auto it = cache.find(key);
    // An entry is reused only while neither its surface nor its cracks are lost; otherwise
    // everything below is made again under the same key.
    if (it != cache.end() && !it->second.surface->Lost() &&
        !(it->second.cracks && it->second.cracks->Lost()))
        return it->second;
    const Look l = MakeLook(family, look, detail);
    Meshes m;
    m.surface = PlanetArt::Surface(l.surface);
    m.surface->name = std::string("Planet") + FamilyName(family) + std::to_string(look);
    if (l.cracksBelow > 0) m.cracks = PlanetArt::LowlandOverlay(l.surface, l.cracksBelow);
    // Only drawn from here on: their vertices (the most memory of a planet) need not stay on the
    // CPU once uploaded. A new GL context builds them again.
    m.surface->releaseVerticesAfterUpload = true;
    if (m.cracks) m.cracks->releaseVerticesAfterUpload = true;
    if (l.ring) m.ring = vx::MeshFactory::Ring(1.35f, 2.05f, 48);
    if (l.clouds) {
        // Six drifting clusters of three flat puffs each, scattered by a fixed rule so every
        // copy of the look has the same weather.
        constexpr int kClusters = 6;
        for (int i = 0; i < kClusters; ++i) {
            const float a = float(i) * 2.39996f + float(look);  // golden-angle spiral
            // Puts the cluster centres at heights from about 0.58 down to -0.58, which leaves the
            // poles clear.
            const float y = 0.7f - 1.4f * (float(i) + 0.5f) / float(kClusters);
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            const glm::vec3 centre(std::cos(a) * r, y, std::sin(a) * r);
            // A direction along the surface on which the cluster's three puffs are strung. The
            // reference axis leans slightly off vertical and no centre comes near it, so the cross
            // product never vanishes before normalizing.
            const glm::vec3 side = glm::normalize(glm::cross(centre, glm::vec3(0, 1, 0.3f)));
            // The middle puff is larger than its two neighbours, 0.1 against 0.07, and every other
            // cluster adds 0.02 to all three.
            for (int k = -1; k <= 1; ++k)
                m.cloudPuffs.push_back({glm::normalize(centre + side * (0.09f * float(k))),
                                        (k == 0 ? 0.1f : 0.07f) + 0.02f * float((i + look) % 2)});
        }
    }
    // The key is already present here, and emplace would keep the old, lost meshes, so the entry
    // is overwritten instead.
    if (it != cache.end()) return it->second = std::move(m);
    return cache.emplace(key, std::move(m)).first->second;
}

const vx::MeshPtr& PuffMesh() {
    static const vx::MeshPtr m = [] {
        vx::MeshPtr puff = vx::MeshFactory::Icosphere(1.0f, 1, {}, true);
        // Far planets' puffs are a few pixels across: there 20 faces look the same as 80.
        vx::MeshFactory::SetStandIn(*puff, vx::MeshFactory::Icosphere(1.0f, 0, {}, true), 4);
        return puff;
    }();
    return m;
}

// The look is worked out again on each call because the cache holds only geometry, while the
// atmosphere, crack and ring colours belong to the new object's parts.
vx::GameObject* BuildPlanet(vx::Transform* parent, PlanetFamily family, int look, Detail detail) {
    const Look l = MakeLook(family, look, detail);
    const Meshes& m = MeshesFor(family, look, detail);
    vx::GameObject* root = vx::GameObject::Create(m.surface->name, parent);
    root->AddComponent<PlanetParameters>()->m_atmosphereColor = l.atmosphere;
    AddPart(root, "Surface", m.surface, glm::vec4(1), glm::vec3(0));
    if (m.cracks)
        AddPart(root, "Cracks", m.cracks, l.crackColor, glm::vec3(0), glm::vec3(0), glm::vec3(1),
                PlanetArt::Glow());
    if (m.ring)
        AddPart(root, "Ring", m.ring, l.ringColor, glm::vec3(0), glm::vec3(l.ringTilt, 0, 8),
                glm::vec3(1), PlanetArt::Ring());
    // The puffs hang under a layer of their own, so PlanetCloud sits on that layer and not on the
    // planet's root.
    if (!m.cloudPuffs.empty()) {
        vx::GameObject* layer = vx::GameObject::Create("CloudLayer", &root->transform());
        layer->AddComponent<PlanetCloud>()->m_maxRotateSpeed = 0.12f;
        int i = 0;
        for (const auto& [dir, size] : m.cloudPuffs) {
            vx::MeshRenderer* puff =
                AddPart(layer, "Puff" + std::to_string(i++), PuffMesh(), glm::vec4(1), dir * 1.04f,
                        glm::vec3(0), glm::vec3(size, size * 0.45f, size), PlanetArt::Cloud());
            // The puff is squashed along its own y axis; pointing that axis outwards lays it flat
            // against the globe.
            puff->transform().SetUp(dir);
        }
    }
    return root;
}

// Each look's rock is made on first use and then shared by every asteroid of that look. `look`
// must not be negative, since it indexes the arrays after a plain remainder; AsteroidModels passes
// 0 up to kAsteroidLooks - 1.
vx::GameObject* BuildAsteroid(vx::Transform* parent, int look) {
    static std::array<vx::MeshPtr, kAsteroidLooks> meshes;
    vx::MeshPtr& mesh = meshes[std::size_t(look % kAsteroidLooks)];
    if (!mesh) {
        vx::SurfaceNoise n;
        n.amplitude = 0.35f;
        n.frequency = 1.8f + 0.2f * float(look);
        n.octaves = 2;
        n.seed = 700u + std::uint32_t(look);
        mesh = vx::MeshFactory::Icosphere(1.0f, 1, n, true);
        mesh->name = "Asteroid" + std::to_string(look);
    }
    vx::GameObject* root = vx::GameObject::Create(mesh->name, parent);
    root->AddComponent<PlanetParameters>()->m_atmosphereColor = glm::vec4(0.6f, 0.55f, 0.5f, 1);
    static constexpr std::array<std::uint32_t, kAsteroidLooks> kRock{0x7A6B5D, 0x5E5650, 0x8C7B66,
                                                                     0x6B5A4E, 0x4F4A48, 0x907A60};
    AddPart(root, "Rock", mesh, Rgb(kRock[std::size_t(look % kAsteroidLooks)]), glm::vec3(0));
    return root;
}

}  // namespace

// The closure holds copies of family and look, so it can be stored and called many times, each
// call building a separate object over the shared meshes.
vx::Prefab PlanetModel(PlanetFamily family, int look) {
    return [family, look](vx::Transform* parent) {
        return BuildPlanet(parent, family, look, Detail::Landable);
    };
}

// Makes one chart per family with a builder for each look, so listing them costs no geometry.
std::vector<PlanetaryChart> PlanetCharts() {
    std::vector<PlanetaryChart> charts;
    for (int f = 0; f < ThemeData::PlanetFamilyCount; ++f) {
        PlanetaryChart chart;
        chart.Name = FamilyName(PlanetFamily(f));
        chart.RandomOrder = true;
        for (int i = 0; i < kLooksPerFamily; ++i)
            chart.Planets.push_back(PlanetModel(PlanetFamily(f), i));
        charts.push_back(std::move(chart));
    }
    return charts;
}

std::vector<DecorationPlanetList> DecorationLists() {
    std::vector<DecorationPlanetList> lists;
    for (int f = 0; f < ThemeData::PlanetFamilyCount; ++f) {
        DecorationPlanetList list;
        list.Name = FamilyName(PlanetFamily(f));
        for (int i = 0; i < kDecorationLooks; ++i) {
            // Looks the stack rarely shows first, at backdrop detail.
            const int look = kLooksPerFamily - 1 - i;
            // f and look are captured by value because the builders outlive this loop.
            list.Planets.push_back([f, look](vx::Transform* parent) {
                return BuildPlanet(parent, PlanetFamily(f), look, Detail::Backdrop);
            });
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

std::vector<vx::Prefab> AsteroidModels() {
    std::vector<vx::Prefab> out;
    for (int i = 0; i < kAsteroidLooks; ++i)
        out.push_back([i](vx::Transform* parent) { return BuildAsteroid(parent, i); });
    return out;
}

// Uses look 0 each time, so a family's home planet is the same wherever it is built.
vx::Prefab OriginPlanetModel(PlanetFamily family) {
    return [family](vx::Transform* parent) { return BuildPlanet(parent, family, 0, Detail::Home); };
}

// Stores builders, not planets, under each family's resource name; it has to run before those
// names are looked up.
void RegisterOriginPlanets() {
    for (int f = 0; f < ThemeData::PlanetFamilyCount; ++f)
        vx::Resources::Register(std::string(ThemeData::OriginPlanetResource(PlanetFamily(f))),
                                OriginPlanetModel(PlanetFamily(f)));
}

}  // namespace PlanetModels
