#pragma once
// The quads of one frame of interface, built on the CPU (no GL here) and split into batches that
// share a texture and a clip rectangle, so each batch is a single draw call. Shapes (rounded
// rectangles, circles, rings) and fills are resolved per pixel by the shader from the per-vertex
// shape parameters, so they cost no extra geometry.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/InterfacePass.h"
#include "engine/ui/RectTransform.h"

namespace vx {

struct UiQuadShape {
    UiShape shape = UiShape::Rect;
    glm::vec2 halfSize{0.0f};
    float radius = 0.0f;
    float thickness = 0.0f;
    UiFill fill = UiFill::None;
    int fillOrigin = 0;
    bool clockwise = true;
    float fillAmount = 1.0f;
};

class UiDrawList {
  public:
    void Clear();
    void SetClip(bool clipped, const UiRect& clip);
    // corners and localCorners in the order bottom-left, bottom-right, top-right, top-left;
    // localCorners are relative to the shape's centre, uv the texture coordinates.
    void AddQuad(const glm::vec2 corners[4], const glm::vec2 localCorners[4], const glm::vec2 uv[4],
                 const UiQuadShape& shape, const glm::vec4& color, const UiTexture& texture);
    // A whole local rectangle of a placement (the common case).
    void AddRect(const UiPlacement& placement, const UiRect& localRect, const UiRect& uvRect,
                 const UiQuadShape& shape, const glm::vec4& color, const UiTexture& texture);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<UiBatch>& Batches() const { return m_batches; }
    int QuadCount() const { return int(m_vertices.size() / 4); }

    static float PackMode(const UiQuadShape& s, UiTexMode tex);
    static std::uint32_t PackColor(const glm::vec4& c);

  private:
    std::vector<UiVertex> m_vertices;
    std::vector<UiBatch> m_batches;
    bool m_clipped = false;
    UiRect m_clip;
};

}  // namespace vx
