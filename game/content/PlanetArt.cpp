/*
 * Supplies the materials, colour arithmetic and faceted sphere meshes that planets are put
 * together from. A SurfaceStyle drives the meshes: its noise settings displace an icosphere, the
 * face heights are measured and spread over 0..1, and each face then takes one colour by height,
 * latitude or sea. Surface and LowlandOverlay generate the same sphere from the same style, which
 * is what lets the overlay lie exactly on the surface. Materials are function statics shared by
 * all callers, so changing one at run time changes every part drawn with it.
 */
#include "game/content/PlanetArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/MeshPart.h"
#include "game/content/SoftDot.h"
#include "engine/render/Texture2D.h"

namespace PlanetArt {

namespace {
vx::MaterialPtr Make(const char* name, vx::MaterialMode mode, void (*setup)(vx::Material&)) {
    auto m = std::make_shared<vx::Material>(mode);
    m->name = name;
    if (setup) setup(*m);
    return m;
}

// A repeatable per-face shade so neighbouring facets read as separate planes.
float FaceJitter(std::uint32_t face, std::uint32_t seed) {
    // Mixes face and seed in wrapping unsigned arithmetic, then scales the low 16 bits to 0..1.
    // The same pair gives the same shade each time, so a rebuilt mesh looks unchanged.
    std::uint32_t h = face * 2654435761u ^ (seed * 40503u + 0x9E3779B9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xFFFF) / 65535.0f;
}

// The peak test comes first and so overrides the blend. Below it, h = 0.25 is halfway from low to
// mid and h = 0.75 halfway from mid to high. Heights end at 1, so the default peakFrom of 2 is
// never reached.
glm::vec4 Ramp(const SurfaceStyle& s, float h) {
    if (h >= s.peakFrom) return s.peak;
    if (h < 0.5f) return Mix(s.low, s.mid, h / 0.5f);
    return Mix(s.mid, s.high, (h - 0.5f) / 0.5f);
}

vx::SurfaceNoise NoiseOf(const SurfaceStyle& s) {
    vx::SurfaceNoise n;
    n.amplitude = s.noiseAmplitude;
    n.frequency = s.noiseFrequency;
    n.octaves = s.octaves;
    n.seed = s.seed;
    return n;
}

// The lowest and highest face centre of a flat mesh: heights are spread over the range the
// noise actually reached, so every look uses its whole colour ramp.
struct HeightRange {
    float lo = 1, hi = 1;
    // Needs three consecutive vertices per face, as the flat icospheres here have; it reads the
    // vertices in order and ignores the indices.
    explicit HeightRange(const vx::Mesh& m) {
        lo = 1e9f;
        hi = -1e9f;
        for (std::size_t f = 0; f + 2 < m.vertices.size(); f += 3) {
            const float r = glm::length(m.vertices[f].position + m.vertices[f + 1].position +
                                        m.vertices[f + 2].position) /
                            3.0f;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        // A perfectly smooth sphere has no spread; the small minimum keeps Of from dividing by
        // zero.
        if (hi - lo < 1e-5f) hi = lo + 1e-5f;
    }
    float Of(float r) const { return std::clamp((r - lo) / (hi - lo), 0.0f, 1.0f); }
    float RadiusAt(float h) const { return lo + (hi - lo) * h; }
};
}  // namespace

vx::MaterialPtr Lit() {
    static const vx::MaterialPtr m = Make("PlanetLit", vx::MaterialMode::Lit, nullptr);
    return m;
}

vx::MaterialPtr Glow() {
    static const vx::MaterialPtr m =
        Make("PlanetGlow", vx::MaterialMode::Additive, [](vx::Material& mat) { mat.fog = false; });
    return m;
}

vx::MaterialPtr Atmosphere() {
    static const vx::MaterialPtr m =
        Make("PlanetAtmosphere", vx::MaterialMode::Additive, [](vx::Material& mat) {
            mat.rimPower = 2.2f;
            mat.fog = false;
        });
    return m;
}

vx::MaterialPtr Cloud() {
    static const vx::MaterialPtr m =
        Make("PlanetCloud", vx::MaterialMode::Transparent,
             [](vx::Material& mat) { mat.color = glm::vec4(1, 1, 1, 0.7f); });
    return m;
}

vx::MaterialPtr Smog() {
    static const vx::MaterialPtr m =
        Make("PlanetSmog", vx::MaterialMode::Transparent,
             [](vx::Material& mat) { mat.color = glm::vec4(1, 1, 1, 0.55f); });
    return m;
}

vx::MaterialPtr Ring() {
    static const vx::MaterialPtr m =
        Make("PlanetRing", vx::MaterialMode::TransparentUnlit, [](vx::Material& mat) {
            mat.doubleSided = true;
            mat.color = glm::vec4(1, 1, 1, 0.75f);
        });
    return m;
}

// The texture and material are made together on the first call, and SoftBillow derives its own
// material from this one.
vx::MaterialPtr SoftPuff() {
    static const vx::MaterialPtr m = [] {
        vx::TexturePtr tex = MakeSoftDotTexture("WorldSoftPuff");
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::TransparentUnlit);
        mat->name = "WorldSoftPuff";
        mat->texture = tex;
        return mat;
    }();
    return m;
}

vx::MaterialPtr SoftBillow() {
    static const vx::MaterialPtr m = MakeSoftBillow(SoftPuff(), "WorldSoftBillow");
    return m;
}

glm::vec4 Rgb(std::uint32_t rgb, float alpha) {
    return glm::vec4(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                     float(rgb & 0xFF) / 255.0f, alpha);
}

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Turns the hue and scales saturation and value, clamping both to 0..1, so a factor above 1 cannot
// push a channel out of range. A grey has zero saturation and therefore keeps its tint whatever
// the hue turn.
glm::vec4 Shift(const glm::vec4& c, float hueDegrees, float saturation, float value) {
    // RGB → HSV → RGB; enough precision for palette variations.
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0;
    if (d > 1e-6f) {
        if (mx == c.r)
            h = 60.0f * std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g)
            h = 60.0f * ((c.b - c.r) / d + 2.0f);
        else
            h = 60.0f * ((c.r - c.g) / d + 4.0f);
    }
    float s = mx > 1e-6f ? d / mx : 0.0f;
    float v = mx;
    // A red leaning to blue has a hue down to -60 here, and the turn may be negative too. Adding
    // 720 keeps fmod's input positive: -60 - 30 + 720 = 630, which wraps to 270.
    h = std::fmod(h + hueDegrees + 720.0f, 360.0f);
    s = std::clamp(s * saturation, 0.0f, 1.0f);
    v = std::clamp(v * value, 0.0f, 1.0f);
    // cc is the spread between the strongest and weakest channel, x the middle channel's share of
    // it, and m the grey added to all three to reach the wanted value.
    const float cc = v * s, x = cc * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - cc;
    glm::vec3 rgb;
    if (h < 60)
        rgb = {cc, x, 0};
    else if (h < 120)
        rgb = {x, cc, 0};
    else if (h < 180)
        rgb = {0, cc, x};
    else if (h < 240)
        rgb = {0, x, cc};
    else if (h < 300)
        rgb = {x, 0, cc};
    else
        rgb = {cc, 0, x};
    return glm::vec4(rgb + glm::vec3(m), c.a);
}

vx::MeshPtr Surface(const SurfaceStyle& s) {
    vx::MeshPtr mesh = vx::MeshFactory::Icosphere(1.0f, s.subdivisions, NoiseOf(s), true);
    const HeightRange range(*mesh);
    // Turns the sea level from a 0..1 height into a radius of this mesh. With no sea the level is
    // negative and the result goes unused.
    const float seaR = range.RadiusAt(std::max(s.seaLevel, 0.0f));
    auto& v = mesh->vertices;
    const std::size_t faces = v.size() / 3;
    for (std::size_t f = 0; f < faces; ++f) {
        vx::Vertex* tri = &v[f * 3];
        const glm::vec3 c = (tri[0].position + tri[1].position + tri[2].position) / 3.0f;
        const float h = range.Of(glm::length(c));
        bool sea = false;
        if (s.seaLevel >= 0 && h < s.seaLevel) {
            sea = true;
            // Only corners under the sea radius are lifted, so a face at the shore keeps its
            // higher corners.
            for (int k = 0; k < 3; ++k)
                if (glm::length(tri[k].position) < seaR)
                    tri[k].position = glm::normalize(tri[k].position) * seaR;
        }
        glm::vec4 color;
        if (sea) {
            // The deepest faces get the darkened sea colour and those near the shore the full one.
            // The 0.8 also scales alpha, but alpha is set back to 1 below.
            color = Mix(s.sea * 0.8f, s.sea, h / std::max(s.seaLevel, 1e-3f));
        } else if (s.banded) {
            const glm::vec3 u = glm::normalize(c);
            vx::SurfaceNoise n = NoiseOf(s);
            const float wobble = vx::MeshFactory::Noise(u * 0.7f, n) * 0.09f;
            // Latitude runs from 0 at the south pole to 1 at the north. Stopping at 0.999 keeps
            // the band index below `bands`: with 7 bands, 6.993 becomes 6.
            const float lat = std::clamp(u.y * 0.5f + 0.5f + wobble, 0.0f, 0.999f);
            const int band = int(lat * float(s.bands));
            const glm::vec4 stops[3] = {s.low, s.mid, s.high};
            // Seven bands run low, mid, high, low, mid, high, low; band 3, the middle one, is then
            // blended halfway to the peak colour.
            color = stops[band % 3];
            if (band == s.bands / 2) color = Mix(color, s.peak, 0.5f);
        } else {
            color = Ramp(s, h);
        }
        if (!sea && s.polarCaps > 0 && std::fabs(glm::normalize(c).y) > 1.0f - s.polarCaps)
            color = s.peak;
        // Scales brightness by 0.94 to 1.04, the same for all three corners so the facet stays one
        // flat colour.
        const float j = 0.94f + 0.1f * FaceJitter(std::uint32_t(f), s.seed);
        color = glm::vec4(glm::vec3(color) * j, 1.0f);
        for (int k = 0; k < 3; ++k) tri[k].color = color;
    }
    // Has to follow the sea flattening, or the levelled faces would still be lit by their old
    // slopes.
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

// Rebuilds the sphere instead of taking the mesh from Surface, so it works on heights from before
// any sea flattening. A face is kept by the height of its centre; with `below` at 0 or less
// nothing passes and the mesh comes back empty.
vx::MeshPtr LowlandOverlay(const SurfaceStyle& s, float below) {
    vx::MeshPtr source = vx::MeshFactory::Icosphere(1.0f, s.subdivisions, NoiseOf(s), true);
    auto out = std::make_shared<vx::Mesh>();
    const HeightRange range(*source);
    const auto& v = source->vertices;
    for (std::size_t f = 0; f + 2 < v.size(); f += 3) {
        const glm::vec3 c = (v[f].position + v[f + 1].position + v[f + 2].position) / 3.0f;
        if (range.Of(glm::length(c)) >= below) continue;
        for (int k = 0; k < 3; ++k) {
            vx::Vertex p = v[f + std::size_t(k)];
            p.position *= 1.004f;  // just over the surface, so it is not fighting it for depth
            out->indices.push_back(std::uint32_t(out->vertices.size()));
            out->vertices.push_back(p);
        }
    }
    out->MarkChanged();
    return out;
}

vx::MeshRenderer* AddPart(vx::GameObject* parent, const std::string& name, const vx::MeshPtr& mesh,
                          const glm::vec4& color, const glm::vec3& localPosition,
                          const glm::vec3& localEuler, const glm::vec3& localScale,
                          const vx::MaterialPtr& material) {
    return AddMeshPart(parent, name, mesh, material ? material : Lit(), color, localPosition,
                       localEuler, localScale);
}

}  // namespace PlanetArt
