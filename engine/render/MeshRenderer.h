#pragma once
// Draws a shared mesh with a shared material at its object's placement, on its object's layer.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/InstanceList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vx {

class MeshRenderer : public Component, public InstanceList<MeshRenderer> {
public:
    MeshRenderer() : InstanceList(this) {}
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : InstanceList(this), mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    MaterialPtr material;  // none: plain white lit
    glm::vec4 color{1};    // this renderer's tint; does not split instanced batches

    // The mesh's bounding sphere in world space (radius scaled by the largest axis).
    BoundingSphere WorldBounds() const;
    // True if some camera drew it in the last rendered frame.
    bool IsVisible() const { return m_visibleFrame >= 0 && m_visibleFrame == s_lastFrame; }

    // Renderer bookkeeping.
    void MarkVisible(long long frame) { m_visibleFrame = frame; }
    static void SetRenderedFrame(long long frame) { s_lastFrame = frame; }

private:
    long long m_visibleFrame = -1;
    static inline long long s_lastFrame = -2;
};

}  // namespace vx
