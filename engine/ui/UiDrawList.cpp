/*
 * Collects interface quads as vertices and groups neighbouring ones into batches that share a clip
 * and a texture. SetClip affects the quads added after it, and AddRect turns a local rectangle
 * into canvas corners for AddQuad. Only the last batch can grow, so quads stay in the order they
 * were added.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace vx {

void UiDrawList::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_clipped = false;
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
    m_clipped = clipped;
    m_clip = clip;
}

// Two bits each for shape, texture mode, fill and fill origin, then one for direction, so each of
// those enums must stay below 4. Shape 1, texture 2, fill 0, origin 3 and clockwise give 1 + 8 +
// 192 + 256 = 457. The largest value, 511, is exact in a float.
float UiDrawList::PackMode(const UiQuadShape& s, UiTexMode tex) {
    const int m = int(s.shape) | (int(tex) << 2) | (int(s.fill) << 4) |
                  ((std::clamp(s.fillOrigin, 0, 3)) << 6) | ((s.clockwise ? 1 : 0) << 8);
    return float(m);
}

std::uint32_t UiDrawList::PackColor(const glm::vec4& c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    auto b = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Bytes in memory r, g, b, a (little-endian), read by GL as normalised unsigned bytes.
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 local[4],
                         const glm::vec2 uv[4], const UiQuadShape& shape, const glm::vec4& color,
                         const UiTexture& texture) {
    const bool sameClip = [&] {
        if (m_batches.empty()) return false;
        const UiBatch& b = m_batches.back();
        // While clipping is off the stored rectangles are not compared, as they have no effect.
        if (b.clipped != m_clipped) return false;
        return !m_clipped || (b.clip.min == m_clip.min && b.clip.max == m_clip.max);
    }();
    // Untextured quads ignore the texture, so they join whatever batch is open.
    bool join = sameClip;
    // A batch opened by untextured quads adopts the first texture that arrives. Quads with no
    // texture, A, no texture and B therefore make two batches, the second starting at B.
    if (join && texture.mode != UiTexMode::None) {
        UiBatch& b = m_batches.back();
        if (b.texture.mode == UiTexMode::None)
            b.texture = texture;
        else
            join = b.texture.SameAs(texture);
    }
    if (!join) {
        UiBatch b;
        b.texture = texture;
        b.clipped = m_clipped;
        b.clip = m_clip;
        b.firstQuad = QuadCount();
        m_batches.push_back(b);
    }
    m_batches.back().quadCount += 1;

    const float mode = PackMode(shape, texture.mode);
    const std::uint32_t rgba = PackColor(color);
    for (int i = 0; i < 4; ++i) {
        m_vertices.push_back({corners[i].x, corners[i].y, uv[i].x, uv[i].y, local[i].x, local[i].y,
                              shape.halfSize.x, shape.halfSize.y, shape.radius, shape.thickness,
                              mode, shape.fillAmount, rgba});
    }
}

void UiDrawList::AddRect(const UiPlacement& placement, const UiRect& r, const UiRect& uvRect,
                         const UiQuadShape& shape, const glm::vec4& color,
                         const UiTexture& texture) {
    // Corners, local positions and texture coordinates all run bottom-left, bottom-right,
    // top-right, top-left; changing one order alone would twist the quad. Local positions are
    // measured from the rectangle's centre, to match the half size in the shape.
    const glm::vec2 corners[4] = {placement.ToCanvas(r.min), placement.ToCanvas({r.max.x, r.min.y}),
                                  placement.ToCanvas(r.max),
                                  placement.ToCanvas({r.min.x, r.max.y})};
    const glm::vec2 h = r.Size() * 0.5f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    const glm::vec2 uv[4] = {
        uvRect.min, {uvRect.max.x, uvRect.min.y}, uvRect.max, {uvRect.min.x, uvRect.max.y}};
    AddQuad(corners, local, uv, shape, color, texture);
}

}  // namespace vx
