#pragma once
// What one camera draws this frame, culled, sorted and grouped, before any GL call: opaque
// batches (same queue, material and mesh → one instanced draw, front to back), then the blended
// items back to front (alpha-blended meshes merge only with equal neighbours; additive ones,
// whose order does not matter, merge per material and mesh; particle systems and trails are one
// item each). Internal to the GL renderer; kept free of GL so it can be reasoned about alone.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteVertex.h"

namespace vx {

class Camera;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

// Per-instance data exactly as the vertex shader reads it.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
};
static_assert(sizeof(InstanceData) == 80, "instance layout is read by the shader");

struct MeshBatch {
    Mesh* mesh;
    const Material* material;
    int firstInstance;
    int instanceCount;
};

struct SpriteDraw {
    const Material* material;
    int firstVertex;
    int vertexCount;
    bool strip;  // trail: triangle strip; particles: indexed quads
};

struct BlendedDraw {
    bool isSprite;
    int index;  // into batches or sprites
};

struct RenderQueue {
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    std::vector<int> opaque;  // indices into batches, draw order
    std::vector<SpriteVertex> spriteVertices;
    std::vector<SpriteDraw> sprites;
    std::vector<BlendedDraw> blended;  // draw order
    // Additive low-resolution materials: batches drawn into the camera's low-resolution layer,
    // and the view-space depth of the nearest of them (where the layer is added to the frame).
    std::vector<int> layer;
    float layerDepth = 0;
    // World bounds of the opaque renderers that reach farther than layerDepth: what the layer
    // lights besides the background.
    std::vector<BoundingSphere> behindLayer;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int particles = 0;
    int maxQuads = 0;  // the largest particle draw, for the quad index buffer

    // Gathers everything the camera sees; defaultMaterial stands in for renderers with none,
    // particleMaterial/trailMaterial for systems and trails with none.
    void Build(const Camera& camera, const Material& defaultMaterial,
               const Material& particleMaterial, const Material& trailMaterial, long long frame);
    void Clear();

private:
    struct Entry {
        MeshRenderer* renderer;
        Mesh* mesh;
        const Material* material;
        float depth;  // view-space distance of the bounds' centre
        BoundingSphere bounds;
    };
    struct Item {
        int queue;
        float depth;
        int kind;            // 0 alpha mesh entry, 1 additive group, 2 particles, 3 trail
        int first, count;    // entries (kinds 0, 1)
        const void* source;  // the particle system or trail (kinds 2, 3)
        const Material* material;
    };
    void AddInstance(const Entry& e);
    // One instanced batch per run of equal material and mesh, appended to order.
    void AddBatches(const std::vector<Entry>& grouped, std::vector<int>& order);
    std::vector<Entry> m_opaque, m_blended, m_additive, m_layer;
    std::vector<Item> m_items;
};

}  // namespace vx
