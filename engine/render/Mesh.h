#pragma once
// Triangles on the CPU: vertices (position, normal, uv, colour) and indices. Front faces wind
// clockwise seen from outside (cross(b - a, c - a) points out), as in left-handed engines. The
// GL renderer uploads a mesh on first use and again after MarkChanged(); many renderers may
// share one mesh.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace vx {

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
    glm::vec4 color{1};  // multiplies the material colour
};

struct BoundingSphere {
    glm::vec3 center{0};
    float radius = 0;
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Call after editing vertices or indices: refreshes the bounds and the GPU copy. Indices
    // that point past the vertices are dropped with their triangle (logged).
    void MarkChanged();
    unsigned Revision() const { return m_revision; }
    const BoundingSphere& Bounds() const { return m_bounds; }
    // The vertices' box in the mesh's own space (both zero with no vertices); worked out again
    // only after a change (MarkChanged, or other vertices).
    void LocalBox(glm::vec3& low, glm::vec3& high) const;
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // A big mesh built once and then only drawn (a planet's surface) can let the GL renderer free
    // its vertices once they are on the GPU: the bounds, the box, the indices and the triangle
    // count stay. Off by default, as content code reads and edits the vertices it builds.
    bool releaseVerticesAfterUpload = false;
    void ReleaseVertices();
    bool VerticesReleased() const { return m_released; }
    // Released, and the context that holds its vertices is gone: it can no longer be drawn.
    bool Lost() const;

    // A stand-in with fewer triangles for where the mesh is small on screen: the renderer draws
    // `coarser` instead for a renderer whose bounds are under `coarserBelowPixels` in radius on
    // screen that frame. Give it the same shape and size; at a few pixels across the extra
    // triangles only cost the driver time (each one is transformed and set up, most cover no
    // pixel of their own). It may have a coarser one of its own.
    MeshPtr coarser;
    float coarserBelowPixels = 0;
    // The mesh to draw at `pixels` of on-screen radius.
    Mesh* DetailFor(float pixels) {
        Mesh* m = this;
        while (m->coarser && pixels < m->coarserBelowPixels) m = m->coarser.get();
        return m;
    }

    // Helpers for content code.
    void SetColor(const glm::vec4& color);    // every vertex
    void ApplyTransform(const glm::mat4& m);  // positions and normals; call MarkChanged after
    void RecalculateNormals();                // smooth normals averaged over shared vertices

    // GPU side, managed by the renderer.
    unsigned glVertexArray = 0;
    unsigned glVertexBuffer = 0;
    unsigned glIndexBuffer = 0;
    unsigned glRevision = 0;
    unsigned glContext = 0;
    bool glFacetNormals = false;  // as uploaded: each triangle's three normals are one

private:
    BoundingSphere m_bounds;
    unsigned m_revision = 1;
    bool m_released = false;
    struct BoxCache {
        unsigned revision = 0;
        const Vertex* data = nullptr;
        std::size_t count = 0;
        glm::vec3 low{0}, high{0};
    };
    mutable BoxCache m_box;
};

}  // namespace vx
