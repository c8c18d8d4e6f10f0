/*
 * Builds the stock shapes as triangle lists, along with the noise that roughens them. Apart from
 * the icosphere, the generators share one path: push vertices with outward normals, list corners
 * in whatever winding is handy, then let Finish turn the triangles and either flatten the mesh or
 * refresh its bounds. The icosphere instead copies a cached subdivided sphere whose winding is
 * already settled, displaces it and recomputes its normals. That cache, behind a lock, is the only
 * data kept between calls.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>
#include <utility>

namespace vx {

namespace {

constexpr float kPi = glm::pi<float>();

// Turns every triangle whose winding disagrees with its vertices' normals, so generators can
// list corners in whichever order is natural and still face outwards.
void OrientOutward(Mesh& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// Turning comes first because Flatten derives each face's normal from the winding. Flatten also
// calls MarkChanged itself, so only the smooth path does it here.
MeshPtr Finish(MeshPtr m, const char* name, bool flat) {
    OrientOutward(*m);
    m->name = name;
    if (flat) {
        MeshPtr f = MeshFactory::Flatten(*m);
        f->name = name;
        return f;
    }
    m->MarkChanged();
    return m;
}

// a-b and c-d are opposite edges. The triangles share the diagonal b-c and wind the same way:
// corners 0, 1, 2, 3 give 0 1 2 and 2 1 3.
void AddQuad(std::vector<std::uint32_t>& idx, std::uint32_t a, std::uint32_t b, std::uint32_t c,
             std::uint32_t d) {
    idx.insert(idx.end(), {a, b, c, c, b, d});
}

// Lattice value noise: a hash per integer corner, smoothly blended; portable and seedable.
float Hash(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE3Du;
    h = (h << 17) | (h >> 15);
    h ^= std::uint32_t(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly: 0 maps to -1 and 0xFFFFFF to 1.
    return float(h & 0xFFFFFFu) / float(0xFFFFFF) * 2.0f - 1.0f;
}

float ValueNoise(const glm::vec3& p, std::uint32_t seed) {
    // Floor, not truncation, so cells stay one unit wide across zero: -0.25 lies in cell -1 at t =
    // 0.75.
    const glm::vec3 f = glm::floor(p);
    const int x = int(f.x), y = int(f.y), z = int(f.z);
    glm::vec3 t = p - f;
    // Eases t so the slope is zero at cell borders and no crease shows there: 0.25 becomes 0.156,
    // 0.5 stays.
    t = t * t * (3.0f - 2.0f * t);
    auto lerp = [](float a, float b, float s) { return a + (b - a) * s; };
    const float x00 = lerp(Hash(x, y, z, seed), Hash(x + 1, y, z, seed), t.x);
    const float x10 = lerp(Hash(x, y + 1, z, seed), Hash(x + 1, y + 1, z, seed), t.x);
    const float x01 = lerp(Hash(x, y, z + 1, seed), Hash(x + 1, y, z + 1, seed), t.x);
    const float x11 = lerp(Hash(x, y + 1, z + 1, seed), Hash(x + 1, y + 1, z + 1, seed), t.x);
    return lerp(lerp(x00, x10, t.y), lerp(x01, x11, t.y), t.z);
}

}  // namespace

float MeshFactory::Noise(const glm::vec3& p, const SurfaceNoise& noise) {
    float sum = 0, amp = 1, norm = 0, freq = std::max(noise.frequency, 0.0f);
    const int octaves = std::clamp(noise.octaves, 1, 8);
    for (int o = 0; o < octaves; ++o) {
        // A seed per octave: at the origin the octaves all land on the same corner, and with one
        // seed they would only repeat its value.
        sum += amp * ValueNoise(p * freq, noise.seed + std::uint32_t(o) * 7919u);
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    // Dividing by the summed weights keeps the result within -1..1 whatever the octave count;
    // three octaves weigh 1 + 0.5 + 0.25 = 1.75.
    return sum / norm;
}

// Resizes coarse in place, so pass a mesh nothing else uses, and call it while both meshes still
// have their vertices.
void MeshFactory::SetStandIn(Mesh& mesh, MeshPtr coarse, float belowPixels) {
    // A convex shape's outline covers a quarter of its surface's area, averaged over the
    // directions it is seen from: equal areas, equal pixels on average.
    auto area = [](const Mesh& m) {
        double sum = 0;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::dvec3 a = m.vertices[m.indices[i]].position;
            const glm::dvec3 b = m.vertices[m.indices[i + 1]].position;
            const glm::dvec3 c = m.vertices[m.indices[i + 2]].position;
            sum += glm::length(glm::cross(b - a, c - a)) / 2;
        }
        return sum;
    };
    const double want = area(mesh), has = area(*coarse);
    if (want > 0 && has > 0) {
        // Areas grow with the square of lengths: 12 wanted against 3 had gives a factor of 2.
        const float scale = float(std::sqrt(want / has));
        for (Vertex& v : coarse->vertices) v.position *= scale;
        coarse->MarkChanged();
    }
    mesh.coarser = std::move(coarse);
    mesh.coarserBelowPixels = belowPixels;
}

// Gives each triangle three vertices of its own, so a corner shared by several faces can carry
// each face's normal: an icosahedron's 12 corners and 20 faces become 60 vertices.
MeshPtr MeshFactory::Flatten(const Mesh& src) {
    auto m = std::make_shared<Mesh>();
    m->name = src.name;
    m->vertices.reserve(src.indices.size());
    m->indices.reserve(src.indices.size());
    const std::size_t n = src.vertices.size();
    for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
        if (src.indices[t] >= n || src.indices[t + 1] >= n || src.indices[t + 2] >= n) continue;
        Vertex a = src.vertices[src.indices[t]];
        Vertex b = src.vertices[src.indices[t + 1]];
        Vertex c = src.vertices[src.indices[t + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(face);
        if (len < 1e-12f) continue;  // a sliver adds nothing but a NaN normal
        face /= len;
        a.normal = b.normal = c.normal = face;
        const auto base = std::uint32_t(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {a, b, c});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    }
    m->MarkChanged();
    return m;
}

MeshPtr MeshFactory::Sphere(float radius, int segments, int rings, bool flat) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float theta = v * kPi;  // 0 at the bottom pole
        // One vertex more than segments: the seam's column is repeated so u can reach 1 instead of
        // jumping back to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float phi = u * 2 * kPi;
            const glm::vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            m->vertices.push_back({n * radius, n, {u, v}, glm::vec4(1)});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = std::uint32_t(r * row + s), b = a + 1, c = a + row, d = c + 1;
            // The pole rows have one zero-area triangle per quad: skip it.
            if (r == 0)
                m->indices.insert(m->indices.end(), {b, c, d});
            else if (r == rings - 1)
                m->indices.insert(m->indices.end(), {a, b, c});
            else
                AddQuad(m->indices, a, b, c, d);
        }
    return Finish(m, "Sphere", flat);
}

namespace {

// The subdivided sphere of one radius before any noise, turned outwards: the same for every
// call with that radius and depth, and most of a call's work (the midpoints, the texture
// coordinates, the winding), so it is made once and copied.
struct IcosphereBase {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Starts from the icosahedron's 12 corners and 20 faces. Each subdivision splits a triangle in
// four, so depth s has 20 * 4^s triangles and 10 * 4^s + 2 vertices: 80 and 42 at depth 1.
IcosphereBase MakeIcosphereBase(float radius, int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> p = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& v : p) v = glm::normalize(v);
    std::vector<std::uint32_t> idx = {0, 11, 5, 0, 5,  1,  0,  1,  7,  0,  7, 10, 0, 10, 11,
                                      1, 5,  9, 5, 11, 4,  11, 10, 2,  10, 7, 6,  7, 1,  8,
                                      3, 9,  4, 3, 4,  2,  3,  2,  6,  3,  6, 8,  3, 8,  9,
                                      4, 9,  5, 2, 4,  11, 6,  2,  10, 8,  6, 7,  9, 8,  1};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mid;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // Ordered key, so the two triangles on an edge find the same midpoint whichever way
            // they walk it; a second vertex there would split the smooth normals.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            p.push_back(glm::normalize(p[a] + p[b]));
            const auto i = std::uint32_t(p.size() - 1);
            mid.emplace(key, i);
            return i;
        };
        std::vector<std::uint32_t> next;
        next.reserve(idx.size() * 4);
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
            const std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        idx.swap(next);
    }
    Mesh m;
    m.vertices.reserve(p.size());
    for (const glm::vec3& n : p) {
        // Longitude and latitude scaled to 0..1: the direction (1,0,0) lands at (0.5, 0.5),
        // straight down at v = 0.
        const glm::vec2 uv(0.5f + std::atan2(n.z, n.x) / (2 * kPi), 0.5f + std::asin(n.y) / kPi);
        m.vertices.push_back({n * radius, n, uv, glm::vec4(1)});
    }
    m.indices = std::move(idx);
    OrientOutward(m);  // before displacement, while the normals are exact
    return {std::move(m.vertices), std::move(m.indices)};
}

// Entries stay for the life of the process. The lock is held while one is made, so a second thread
// wanting the same sphere waits and then finds it.
const IcosphereBase& IcosphereBaseOf(float radius, int subdivisions) {
    // Planets and props are made on more than one thread.
    static std::mutex guard;
    static std::map<std::pair<std::uint32_t, int>, IcosphereBase> made;
    const std::scoped_lock lock(guard);
    // By the radius's bits: any float, NaN too, is a key of its own.
    const auto key = std::make_pair(std::bit_cast<std::uint32_t>(radius), subdivisions);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, MakeIcosphereBase(radius, subdivisions)).first;
    return it->second;  // map nodes stay put: the reference outlives the lock
}

}  // namespace

MeshPtr MeshFactory::Icosphere(float radius, int subdivisions, SurfaceNoise noise, bool flat) {
    subdivisions = std::clamp(subdivisions, 0, 6);
    const IcosphereBase& base = IcosphereBaseOf(radius, subdivisions);
    auto m = std::make_shared<Mesh>();
    m->vertices = base.vertices;
    m->indices = base.indices;
    if (noise.amplitude != 0.0f) {
        // Displacing shared vertices keeps the surface closed; flattening comes after.
        for (Vertex& v : m->vertices) {
            // The normal is still the unit direction from the centre, so the noise pattern does
            // not depend on the radius. The floor of 0.05 keeps deep noise from pushing a vertex
            // through the centre: amplitude 2 with noise -0.9 gives -0.8, raised to 0.05.
            const glm::vec3 n = v.normal;
            v.position = n * radius * std::max(0.05f, 1.0f + noise.amplitude * Noise(n, noise));
        }
        // Needs no second OrientOutward: each vertex moved along its own ray by a positive factor,
        // so the base's winding still faces outwards.
        m->RecalculateNormals();
    }
    m->name = "Icosphere";
    if (flat) {
        MeshPtr f = Flatten(*m);
        f->name = m->name;
        return f;
    }
    m->MarkChanged();
    return m;
}

MeshPtr MeshFactory::Cone(float radius, float height, int segments, bool flat, float topRadius) {
    segments = std::max(segments, 3);
    radius = std::max(radius, 0.0f);
    topRadius = std::max(topRadius, 0.0f);
    auto m = std::make_shared<Mesh>();
    const float y0 = -height / 2, y1 = height / 2;
    // Side: the normal leans up by how much the side narrows over its height.
    const float slope = height != 0 ? (radius - topRadius) / height : 0.0f;
    for (int s = 0; s <= segments; ++s) {
        const float u = float(s) / float(segments), phi = u * 2 * kPi;
        const glm::vec3 dir(std::cos(phi), 0, std::sin(phi));
        // Square to the side: with radius 1, top 0 and height 2 the slope is 0.5, and (1, 0.5)
        // dotted with the side's run (-1, 2) is 0.
        const glm::vec3 n = glm::normalize(glm::vec3(dir.x, slope, dir.z));
        m->vertices.push_back({dir * radius + glm::vec3(0, y0, 0), n, {u, 0}, glm::vec4(1)});
        m->vertices.push_back({dir * topRadius + glm::vec3(0, y1, 0), n, {u, 1}, glm::vec4(1)});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = std::uint32_t(s * 2), b = a + 1, c = a + 2, d = a + 3;
        // At a pointed end one edge of the quad shrinks to nothing, so just the triangle that has
        // area is listed.
        if (topRadius == 0)
            m->indices.insert(m->indices.end(), {a, b, c});
        else if (radius == 0)
            m->indices.insert(m->indices.end(), {b, d, a});
        else
            AddQuad(m->indices, a, b, c, d);
    }
    // Caps have their own rim vertices, as their normal is vertical while the side's points
    // outwards; sharing them would shade the edge as if rounded.
    auto cap = [&](float r, float y, float ny) {
        if (r <= 0) return;
        const auto centre = std::uint32_t(m->vertices.size());
        m->vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}, glm::vec4(1)});
        for (int s = 0; s <= segments; ++s) {
            const float phi = float(s) / float(segments) * 2 * kPi;
            const glm::vec3 dir(std::cos(phi), 0, std::sin(phi));
            m->vertices.push_back({dir * r + glm::vec3(0, y, 0),
                                   {0, ny, 0},
                                   {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f},
                                   glm::vec4(1)});
        }
        // The rim repeats its first point at the end, so the last triangle reaches centre +
        // segments + 1 without wrapping round.
        for (int s = 0; s < segments; ++s)
            m->indices.insert(m->indices.end(), {centre, centre + 1 + std::uint32_t(s),
                                                 centre + 2 + std::uint32_t(s)});
    };
    cap(radius, y0, -1);
    cap(topRadius, y1, 1);
    return Finish(m, topRadius > 0 ? "TruncatedCone" : "Cone", flat);
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments, bool flat) {
    MeshPtr m = Cone(radius, height, segments, flat, radius);
    m->name = "Cylinder";
    return m;
}

MeshPtr MeshFactory::Box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    // Four vertices per face, 24 in all, so each face keeps its own normal and the edges stay
    // hard.
    for (const auto& f : faces) {
        const auto base = std::uint32_t(m->vertices.size());
        for (int k = 0; k < 4; ++k) {
            // Bits 0 and 1 of k choose the signs. For size (2, 4, 6), the +X face at k = 1 gives
            // (1, -1, 1) * (1, 2, 3) = (1, -2, 3) with uv (1, 0).
            const float su = (k & 1) ? 1.0f : -1.0f, sv = (k & 2) ? 1.0f : -1.0f;
            const glm::vec3 pos = (f[0] + f[1] * su + f[2] * sv) * h;
            m->vertices.push_back({pos, f[0], {(su + 1) / 2, (sv + 1) / 2}, glm::vec4(1)});
        }
        AddQuad(m->indices, base, base + 1, base + 2, base + 3);
    }
    return Finish(m, "Box", false);
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments, int rings, bool flat) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2) / 2 * 2;  // even: the equator splits into two rows
    radius = std::max(radius, 0.0f);
    // The height includes the caps: 2 with radius 0.5 leaves a wall from -0.5 to 0.5. At twice the
    // radius or less no wall is left and the shape is a sphere.
    const float half = std::max(height / 2 - radius, 0.0f);
    auto m = std::make_shared<Mesh>();
    const float total = 2 * (half + radius);
    int rowCount = 0;
    // Rows 0..rings/2 are the lower cap, then the same equator again shifted up for the top.
    for (int r = 0; r <= rings + 1; ++r) {
        // With 4 rings, r = 0..5 maps to latitudes 0 1 2 2 3 4: the equator comes twice, once at
        // each end of the wall.
        const int lat = r <= rings / 2 ? r : r - 1;
        const float theta = float(lat) / float(rings) * kPi;
        const float shift = r <= rings / 2 ? -half : half;
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments), phi = u * 2 * kPi;
            const glm::vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            const glm::vec3 pos = n * radius + glm::vec3(0, shift, 0);
            const float v = total > 0 ? (pos.y + total / 2) / total : 0.5f;
            m->vertices.push_back({pos, n, {u, v}, glm::vec4(1)});
        }
        ++rowCount;
    }
    const int row = segments + 1;
    // Strip rings / 2 joins the two equators and is the wall; the first and last strips touch the
    // poles, where one triangle per quad has no area and is left out.
    for (int r = 0; r + 1 < rowCount; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = std::uint32_t(r * row + s), b = a + 1, c = a + row, d = c + 1;
            if (r == 0)
                m->indices.insert(m->indices.end(), {b, c, d});
            else if (r == rowCount - 2)
                m->indices.insert(m->indices.end(), {a, b, c});
            else
                AddQuad(m->indices, a, b, c, d);
        }
    return Finish(m, "Capsule", flat);
}

MeshPtr MeshFactory::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    const float w = width / 2, h = height / 2;
    const glm::vec3 n(0, 0, -1);
    m->vertices = {{{-w, -h, 0}, n, {0, 0}, glm::vec4(1)},
                   {{w, -h, 0}, n, {1, 0}, glm::vec4(1)},
                   {{-w, h, 0}, n, {0, 1}, glm::vec4(1)},
                   {{w, h, 0}, n, {1, 1}, glm::vec4(1)}};
    // Listed facing +Z and turned by Finish: for a 2 by 2 quad the cross product is (0, 0, 4) and
    // its dot with the summed normals -12, so 0 1 2 becomes 0 2 1.
    AddQuad(m->indices, 0, 1, 2, 3);
    return Finish(m, "Quad", false);
}

MeshPtr MeshFactory::Disc(float size, int segments) {
    segments = std::max(segments, 4);
    auto m = std::make_shared<Mesh>();
    const glm::vec3 n(0, 0, -1);
    const float r = size / 2;
    // Edges touch the circle (the corners lie outside it, never outside the quad): a polygon of n
    // sides around a circle of radius r has its corners at r / cos(pi / n).
    const float corner = r / std::cos(kPi / float(segments));
    m->vertices.push_back({{0, 0, 0}, n, {0.5f, 0.5f}, glm::vec4(1)});
    for (int s = 0; s < segments; ++s) {
        // The half step turns the polygon so that 4 segments give the quad itself: at size 2 the
        // first corner is 1.414 out at 45 degrees, which is (1, 1) with uv (1, 1).
        const float phi = (float(s) + 0.5f) / float(segments) * 2 * kPi;
        const glm::vec2 p(std::cos(phi) * corner, std::sin(phi) * corner);
        m->vertices.push_back({{p.x, p.y, 0}, n, p / size + glm::vec2(0.5f), glm::vec4(1)});
    }
    for (int s = 0; s < segments; ++s) {
        m->indices.push_back(0);
        m->indices.push_back(std::uint32_t(1 + s));
        // The modulo closes the fan on the first rim vertex; uv comes from position, so no
        // repeated seam vertex is needed.
        m->indices.push_back(std::uint32_t(1 + (s + 1) % segments));
    }
    return Finish(m, "Disc", false);
}

MeshPtr MeshFactory::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    innerRadius = std::max(innerRadius, 0.0f);
    outerRadius = std::max(outerRadius, innerRadius);
    auto m = std::make_shared<Mesh>();
    const glm::vec3 n(0, 1, 0);
    for (int s = 0; s <= segments; ++s) {
        const float v = float(s) / float(segments), phi = v * 2 * kPi;
        const glm::vec3 dir(std::cos(phi), 0, std::sin(phi));
        // u runs across the band from inner to outer edge and v once around it, with the first
        // column repeated so v reaches 1.
        m->vertices.push_back({dir * innerRadius, n, {0, v}, glm::vec4(1)});
        m->vertices.push_back({dir * outerRadius, n, {1, v}, glm::vec4(1)});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = std::uint32_t(s * 2);
        AddQuad(m->indices, a, a + 1, a + 2, a + 3);
    }
    return Finish(m, "Ring", false);
}

}  // namespace vx
