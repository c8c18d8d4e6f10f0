#pragma once
// Procedural meshes for the low-poly look. Every shape is centred on the origin, with outward
// normals, UVs and white vertex colours. Pass flat = true to give each triangle its own
// vertices and face normal, so lighting shows the facets.

#include <cstdint>

#include "engine/render/Mesh.h"

namespace vx {

struct SurfaceNoise {
    float amplitude = 0.0f;  // radial displacement as a fraction of the radius
    float frequency = 1.5f;  // features per unit of the unit sphere
    int octaves = 3;
    std::uint32_t seed = 1;  // same seed, same shape, on every machine
};

class MeshFactory {
public:
    // Latitude/longitude sphere; segments around, rings from pole to pole.
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                          bool flat = false);
    // Subdivided icosahedron (0: 20 faces, 1: 80, 2: 320, 3: 1280) pushed in and out by noise.
    static MeshPtr Icosphere(float radius = 0.5f, int subdivisions = 2, SurfaceNoise noise = {},
                             bool flat = true);
    // Upright along Y, capped.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16,
                            bool flat = false);
    // Upright along Y, base at -height/2; a topRadius above 0 makes a truncated cone.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 16,
                        bool flat = false, float topRadius = 0.0f);
    static MeshPtr Box(const glm::vec3& size = glm::vec3(1));
    // Upright along Y; height is the whole length (at least 2 * radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                           int rings = 8, bool flat = false);
    // In the XY plane facing -Z (towards a camera looking along +Z).
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
    // The polygon just around the circle inscribed in Quad(size, size), with the same texture
    // mapping: a round sprite drawn with it covers the same pixels without the quad's empty
    // corners (a fifth of the quad, which a fill-bound GPU pays for).
    static MeshPtr Disc(float size = 1.0f, int segments = 20);
    // Annulus in the XZ plane facing +Y; uv.x runs inner→outer edge, uv.y once around.
    static MeshPtr Ring(float innerRadius = 0.35f, float outerRadius = 0.5f, int segments = 48);

    // Lets `mesh` be drawn as `coarse` where its bounds are under `belowPixels` in radius on
    // screen (Mesh::coarser). Both are closed convex shapes around the origin; `coarse` is
    // scaled to the surface area of `mesh`, so it covers as many pixels on average (a polyhedron
    // with its corners on a sphere is smaller than a finer one).
    static void SetStandIn(Mesh& mesh, MeshPtr coarse, float belowPixels);

    // A copy with one vertex per triangle corner and face normals.
    static MeshPtr Flatten(const Mesh& mesh);
    // Smooth noise in [-1, 1] used by Icosphere, exposed for content that wants matching
    // colours (oceans in the low spots, snow on the high ones).
    static float Noise(const glm::vec3& p, const SurfaceNoise& noise);
};

}  // namespace vx
