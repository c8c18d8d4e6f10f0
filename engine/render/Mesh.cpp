/*
 * Keeps a mesh's derived data in step with its vertices and indices. MarkChanged is the hub: it
 * repairs the index list, recomputes the bounding sphere and bumps the revision by which a stale
 * box or GPU copy is told. The editing helpers work on the vertices in place, and ReleaseVertices
 * frees them after fixing the box that LocalBox then goes on serving.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/GpuResources.h"

namespace vx {

Mesh::Mesh(std::vector<Vertex> v, std::vector<std::uint32_t> i)
    : vertices(std::move(v)), indices(std::move(i)) {
    MarkChanged();
}

Mesh::~Mesh() {
    if (glContext != GpuResources::ContextId()) return;  // names of a context that is gone
    if (glVertexArray) GpuResources::ReleaseVertexArray(glVertexArray);
    if (glVertexBuffer) GpuResources::ReleaseBuffer(glVertexBuffer);
    if (glIndexBuffer) GpuResources::ReleaseBuffer(glIndexBuffer);
}

void Mesh::MarkChanged() {
    ++m_revision;
    m_released = false;
    // A stray index would make the GPU read past the vertex buffer: drop its triangle.
    indices.resize(indices.size() / 3 * 3);
    const std::size_t n = vertices.size();
    // Compacts in place: kept never passes t, so a triangle is read before its slot can be
    // overwritten.
    std::size_t kept = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
        for (int k = 0; k < 3; ++k) indices[kept + k] = indices[t + k];
        kept += 3;
    }
    if (kept != indices.size()) {
        Log::Warning("Mesh \"" + name + "\": dropped " +
                     std::to_string((indices.size() - kept) / 3) +
                     " triangles with indices past its " + std::to_string(n) + " vertices");
        indices.resize(kept);
    }

    m_bounds = {};
    if (vertices.empty()) return;
    glm::vec3 lo(vertices[0].position), hi(lo);
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The box's centre, with the farthest vertex for the radius: vertices (0,0,0), (2,0,0) and
    // (0,2,0) give centre (1,1,0) and radius 1.414. It need not be the tightest sphere.
    m_bounds.center = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const Vertex& v : vertices) {
        const glm::vec3 d = v.position - m_bounds.center;
        r2 = std::max(r2, glm::dot(d, d));
    }
    m_bounds.radius = std::sqrt(r2);
}

void Mesh::ReleaseVertices() {
    if (m_released) return;
    glm::vec3 low, high;
    // Must run before the swap: it measures the vertices, and once m_released is set LocalBox no
    // longer refreshes the cache.
    LocalBox(low, high);  // kept in m_box from here on
    std::vector<Vertex>().swap(vertices);
    m_released = true;
}

bool Mesh::Lost() const { return m_released && glContext != GpuResources::ContextId(); }

void Mesh::LocalBox(glm::vec3& low, glm::vec3& high) const {
    // Address and count catch vertices swapped in without MarkChanged; positions edited in place
    // are seen only through the revision.
    if (!m_released && (m_box.revision != m_revision || m_box.data != vertices.data() ||
        m_box.count != vertices.size())) {
        m_box = {m_revision, vertices.data(), vertices.size(), glm::vec3(0), glm::vec3(0)};
        if (!vertices.empty()) {
            m_box.low = m_box.high = vertices.front().position;
            for (const Vertex& v : vertices) {
                m_box.low = glm::min(m_box.low, v.position);
                m_box.high = glm::max(m_box.high, v.position);
            }
        }
    }
    low = m_box.low;
    high = m_box.high;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex& v : vertices) v.color = color;
    ++m_revision;
}

void Mesh::ApplyTransform(const glm::mat4& m) {
    // The inverse transpose keeps normals square to a surface that is stretched unevenly; m must
    // be invertible.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex& v : vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1));
        const glm::vec3 n = nm * v.normal;
        const float len = glm::length(n);
        v.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
}

void Mesh::RecalculateNormals() {
    for (Vertex& v : vertices) v.normal = glm::vec3(0);
    const std::size_t n = vertices.size();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // Callers may not have run MarkChanged yet, so stray indices are still possible here.
        if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
        Vertex& a = vertices[indices[t]];
        Vertex& b = vertices[indices[t + 1]];
        Vertex& c = vertices[indices[t + 2]];
        // Area-weighted: the cross product's length is twice the triangle's area.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices) {
        const float len = glm::length(v.normal);
        v.normal = len > 0 ? v.normal / len : glm::vec3(0, 1, 0);
    }
    // Positions are untouched, so the bounds stand and only the revision moves.
    ++m_revision;
}

}  // namespace vx
