/*
 * Builds meshes and checks their raw vertices and indices, without drawing anything. A table of
 * shapes feeds the check on winding and normals, while the other tests make what they need
 * themselves: a disc measured against its quad, flat and noisy icospheres, and repeated icospheres
 * that must not share storage. The last test fills a mesh by hand and depends on MarkChanged to
 * clean the indices before they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/MeshFactory.h"

namespace vx::test {
namespace {

// Holds a function instead of a mesh, so a shape is built only when a test asks for it, inside the
// trace that names it.
struct Shape {
    std::string name;
    std::function<MeshPtr()> make;
    bool closed;  // every face points away from the centre
};

std::vector<Shape> Shapes() {
    return {
        {"sphere", [] { return MeshFactory::Sphere(); }, true},
        {"flat sphere", [] { return MeshFactory::Sphere(1, 10, 6, true); }, true},
        {"icosphere",
         [] {
             return MeshFactory::Icosphere(1, 2, {0.2f, 1.5f, 3, 7});
         },
         true},
        {"smooth icosphere", [] { return MeshFactory::Icosphere(1, 1, {}, false); }, true},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2, 12, true); }, true},
        {"cone", [] { return MeshFactory::Cone(0.5f, 1, 12); }, true},
        {"truncated cone", [] { return MeshFactory::Cone(0.5f, 1, 12, false, 0.2f); }, true},
        {"box",
         [] {
             return MeshFactory::Box({1, 2, 3});
         },
         true},
        {"capsule", [] { return MeshFactory::Capsule(0.5f, 3, 12, 8); }, true},
        {"quad", [] { return MeshFactory::Quad(2, 1); }, false},
        {"ring", [] { return MeshFactory::Ring(0.3f, 0.5f, 24); }, false},
        {"disc", [] { return MeshFactory::Disc(2, 12); }, false},
    };
}

// Winding decides which side the renderer culls: a face wound the wrong way disappears.
TEST(MeshFactory, FacesWindOutwardsAndNormalsAgree) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        MeshPtr m = s.make();
        ASSERT_GT(m->TriangleCount(), 0u);
        ASSERT_EQ(m->indices.size() % 3, 0u);
        int inward = 0, disagree = 0;
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
            const Vertex& a = m->vertices[m->indices[t]];
            const Vertex& b = m->vertices[m->indices[t + 1]];
            const Vertex& c = m->vertices[m->indices[t + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise, and
            // its length is twice the triangle's area.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with almost no area, such as one with two corners in the same place, has
            // no usable direction and is left out of the counts.
            if (glm::length(face) < 1e-9f) continue;
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            // The face's centre doubles as the outward direction because the closed shapes
            // surround the origin. Open shapes have no inside, so they get just the normal check.
            if (s.closed && glm::dot(face, centre) <= 0) ++inward;
            // A smooth normal may lean away from its face but must stay on the same side of it,
            // hence a sign test and not equality.
            if (glm::dot(face, a.normal) <= 0) ++disagree;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(disagree, 0);
        EXPECT_GT(m->Bounds().radius, 0.0f);
    }
}

// A round sprite drawn with the disc must cover every pixel its quad's inscribed circle covers,
// with the quad's texture mapping, and never reach outside the quad.
TEST(MeshFactory, TheDiscHoldsTheQuadsCircleInsideTheQuad) {
    const float size = 2;
    MeshPtr disc = MeshFactory::Disc(size, 12);
    for (const Vertex& v : disc->vertices) {
        EXPECT_LE(std::abs(v.position.x), size / 2 + 1e-5f);
        EXPECT_LE(std::abs(v.position.y), size / 2 + 1e-5f);
        // Positions from -size/2 to size/2 map to 0 to 1: with size 2, x = -1 gives 0, x = 0 gives
        // 0.5 and x = 1 gives 1.
        EXPECT_NEAR(v.uv.x, v.position.x / size + 0.5f, 1e-6f);
        EXPECT_NEAR(v.uv.y, v.position.y / size + 0.5f, 1e-6f);
    }
    // True if any triangle of the disc holds the point, seen in the xy plane. Zero counts as
    // inside, so points on a seam between two triangles are covered, and both windings are
    // accepted.
    auto inside = [&](glm::vec2 p) {
        for (std::size_t t = 0; t < disc->indices.size(); t += 3) {
            const glm::vec2 a(disc->vertices[disc->indices[t]].position);
            const glm::vec2 b(disc->vertices[disc->indices[t + 1]].position);
            const glm::vec2 c(disc->vertices[disc->indices[t + 2]].position);
            // Twice the signed area of u, v, q: positive when q is left of the line from u to v,
            // negative when right, zero on it.
            auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 q) {
                return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x);
            };
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    };
    // Walks the circle one degree at a time, a hair inside it to leave room for rounding. Twelve
    // corners placed on the circle itself would fail, since the middles of the edges would reach
    // only cos(15°), about 0.966, of the radius.
    for (int i = 0; i < 360; ++i) {
        const float a = glm::radians(float(i));
        EXPECT_TRUE(inside(glm::vec2(std::cos(a), std::sin(a)) * (size / 2 * 0.9999f))) << i;
    }
}

TEST(MeshFactory, FlatMeshesGiveEachFaceItsOwnNormal) {
    MeshPtr m = MeshFactory::Icosphere(1, 1, {0.3f, 2, 2, 5}, true);
    // Equal counts mean no corner is shared between faces. The loop relies on this and reads
    // vertices t to t + 2 directly as one face, without going through the indices.
    ASSERT_EQ(m->vertices.size(), m->indices.size());
    for (std::size_t t = 0; t < m->indices.size(); t += 3) {
        const Vertex& a = m->vertices[t];
        EXPECT_EQ(a.normal, m->vertices[t + 1].normal);
        EXPECT_EQ(a.normal, m->vertices[t + 2].normal);
    }
}

TEST(MeshFactory, NoisySpheresRepeatBySeedAndDifferAcrossSeeds) {
    auto a = MeshFactory::Icosphere(1, 2, {0.25f, 1.5f, 3, 42});
    auto b = MeshFactory::Icosphere(1, 2, {0.25f, 1.5f, 3, 42});
    auto c = MeshFactory::Icosphere(1, 2, {0.25f, 1.5f, 3, 43});
    ASSERT_EQ(a->vertices.size(), b->vertices.size());
    // The first two are sums over all vertices, so the threshold for the other seed applies to the
    // whole mesh, not to one vertex. The lowest and highest radius start outside the expected
    // range, so the first vertex replaces both.
    float same = 0, other = 0, lo = 10, hi = 0;
    for (std::size_t i = 0; i < a->vertices.size(); ++i) {
        same += glm::length(a->vertices[i].position - b->vertices[i].position);
        other += glm::length(a->vertices[i].position - c->vertices[i].position);
        const float r = glm::length(a->vertices[i].position);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_EQ(same, 0.0f);
    EXPECT_GT(other, 1.0f);
    EXPECT_GT(hi - lo, 0.1f) << "the surface is actually displaced";
    // The noise strength of 0.25 bounds the surface: a sphere of radius 1 stays between 0.75 and
    // 1.25, give or take rounding.
    EXPECT_LE(hi, 1.25f + 1e-4f);
    EXPECT_GE(lo, 0.75f - 1e-4f);
}

// Spheres of one radius and depth share their making: each copy still owns its vertices, and
// the radius and depth are each part of what is shared.
TEST(MeshFactory, IcospheresAreTheirOwnCopiesOfTheirOwnSize) {
    struct Row {
        float radius;
        int subdivisions;
        SurfaceNoise noise;
        bool flat;
    };
    const Row rows[] = {{1, 2, {}, false}, {1, 2, {0.2f, 1.5f, 3, 7}, true},
                        {0.5f, 2, {}, false}, {1, 3, {}, true}};
    for (const Row& r : rows) {
        auto first = MeshFactory::Icosphere(r.radius, r.subdivisions, r.noise, r.flat);
        // Copied before the mesh is spoiled below, since these are the reference for the second
        // build. If the two builds shared storage, the second would come back three times too
        // large with its indices reversed.
        const std::vector<Vertex> made = first->vertices;
        const std::vector<std::uint32_t> indices = first->indices;
        for (Vertex& v : first->vertices) v.position *= 3.0f;  // its owner reshapes it
        std::reverse(first->indices.begin(), first->indices.end());
        auto again = MeshFactory::Icosphere(r.radius, r.subdivisions, r.noise, r.flat);
        ASSERT_EQ(again->vertices.size(), made.size()) << r.radius << " " << r.subdivisions;
        EXPECT_EQ(again->indices, indices) << r.radius << " " << r.subdivisions;
        for (std::size_t i = 0; i < made.size(); ++i)
            ASSERT_EQ(again->vertices[i].position, made[i].position) << "vertex " << i;
    }
    const auto unit = MeshFactory::Icosphere(1, 2), half = MeshFactory::Icosphere(0.5f, 2);
    ASSERT_EQ(unit->vertices.size(), half->vertices.size());
    for (std::size_t i = 0; i < unit->vertices.size(); ++i)
        EXPECT_FLOAT_EQ(glm::length(half->vertices[i].position), 0.5f) << "vertex " << i;
    EXPECT_GT(MeshFactory::Icosphere(1, 3)->vertices.size(), unit->vertices.size());
}

TEST(MeshFactory, StrayIndicesAreDroppedNotDrawn) {
    Log::SetConsole(false);
    Mesh m;
    m.vertices.resize(3);
    m.vertices[1].position = {1, 0, 0};
    m.vertices[2].position = {0, 1, 0};
    m.indices = {0, 1, 2, 0, 2, 7, 1};  // a bad triangle and a dangling index
    // The cleaning happens in this call. Of the seven indices, 0, 1, 2 stay; 0, 2, 7 goes because
    // there are just three vertices; the final 1 goes because it cannot form a triangle.
    m.MarkChanged();
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // The sphere is centred at (0.5, 0.5, 0), the middle of the triangle's longest side, and all
    // three corners are sqrt(0.5), about 0.707, away.
    EXPECT_NEAR(m.Bounds().radius, std::sqrt(0.5f), 1e-5f);
}

}  // namespace
}  // namespace vx::test
