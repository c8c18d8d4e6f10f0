#pragma once
// How a surface is drawn. Shared by pointer: renderers that share a mesh and a material are
// drawn together in one instanced call, so give objects that look alike the same material and
// vary them with MeshRenderer::color instead of copying materials.

#include <atomic>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace vx {

enum class MaterialMode {
    Lit,               // opaque, lit by the ambient colours and the directional lights
    Unlit,             // opaque, the colour as it is
    Additive,          // glows: adds to what is behind, no depth write, fades to black in fog
    Transparent,       // alpha-blended and lit
    TransparentUnlit,  // alpha-blended, unlit
};

class Material {
public:
    // Queues: opaque surfaces draw first (front to back), then blended ones (back to front).
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueTransparentFrom = 2501;

    explicit Material(MaterialMode mode = MaterialMode::Lit, glm::vec4 color = glm::vec4(1))
        : mode(mode), color(color) {}

    std::string name;
    MaterialMode mode = MaterialMode::Lit;
    glm::vec4 color{1};        // multiplied by the texture, vertex and renderer colours
    TexturePtr texture;        // none: white
    glm::vec3 emission{0};     // added after lighting
    int renderQueue = -1;      // -1: by mode (kQueueOpaque or kQueueTransparent)
    bool doubleSided = false;  // draw back faces too (rings, flags, glows)
    bool billboard = false;    // turn the mesh's XY plane to face the camera at draw time
    bool fog = true;           // affected by RenderSettings fog
    // Above 0: colour and alpha fall off as pow(1 - |n·v|, rimPower) from the silhouette
    // inwards; turns a sphere shell into a soft atmosphere halo.
    float rimPower = 0.0f;
    // Additive: drawn into a layer a sixth of the camera's size each way that is then added to
    // the frame in one pass. Alpha-blended particles: drawn into a layer a third of the camera's
    // size each way, laid over the frame in one pass at their place in the back-to-front order.
    // For large soft glows and billows, whose cost is the screens of fill they cover; a sharp
    // edge would show the lower resolution. Other draws ignore it.
    bool lowResolution = false;

    int Queue() const {
        if (renderQueue >= 0) return renderQueue;
        return IsBlended() ? kQueueTransparent : kQueueOpaque;
    }
    bool IsBlended() const {
        return mode == MaterialMode::Additive || mode == MaterialMode::Transparent ||
               mode == MaterialMode::TransparentUnlit;
    }
    bool IsLit() const { return mode == MaterialMode::Lit || mode == MaterialMode::Transparent; }
    // Drawn in the back-to-front pass (blended, or placed there by its queue).
    bool SortsBackToFront() const { return Queue() >= kQueueTransparentFrom; }

    // A copy with its own id, for one object that must differ.
    std::shared_ptr<Material> Clone() const {
        auto m = std::make_shared<Material>(mode, color);
        m->name = name;
        m->texture = texture;
        m->emission = emission;
        m->renderQueue = renderQueue;
        m->doubleSided = doubleSided;
        m->billboard = billboard;
        m->fog = fog;
        m->rimPower = rimPower;
        m->lowResolution = lowResolution;
        return m;
    }

    // Stable order for sorting and batching.
    unsigned long long Id() const { return m_id; }

private:
    static inline std::atomic<unsigned long long> s_nextId{1};
    unsigned long long m_id = s_nextId++;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace vx
