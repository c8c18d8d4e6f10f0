#pragma once
// What the renderer draws of the interface: each frame it asks every registered pass for its
// quads (canvas units, origin at the centre, y up), grouped in batches that share a texture and
// a clip, and draws them over the 3D scene in ascending pass order. The headless twin never asks,
// so the interface costs nothing without a display. Shapes (rounded rectangles, circles, rings)
// and fills are resolved per pixel by the backend from the per-vertex shape parameters.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/UiRect.h"

namespace vx {

class GlyphAtlas;
class Texture2D;

enum class UiShape : int { Rect = 0, RoundedRect = 1, Ellipse = 2, Ring = 3 };
enum class UiTexMode : int { None = 0, Rgba = 1, Alpha = 2 };
enum class UiFill : int { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

struct UiVertex {
    float x, y;       // canvas units
    float u, v;       // texture coordinates
    float lx, ly;     // position relative to the shape's centre, shape units
    float hx, hy;     // the shape's half size
    float radius;     // corner radius
    float thickness;  // ring thickness
    float mode;       // packed UiShape / UiTexMode / UiFill / origin / clockwise
    float fill;       // fill amount 0..1
    std::uint32_t rgba;
};

// Which texture a batch samples: none, an RGBA picture, or a glyph atlas page.
struct UiTexture {
    UiTexMode mode = UiTexMode::None;
    std::shared_ptr<Texture2D> picture;  // kept alive until the frame is drawn
    int glyphPage = -1;
    bool SameAs(const UiTexture& o) const {
        return mode == o.mode && picture.get() == o.picture.get() && glyphPage == o.glyphPage;
    }
};

struct UiBatch {
    UiTexture texture;
    bool clipped = false;
    UiRect clip;  // canvas units
    int firstQuad = 0;
    int quadCount = 0;
};

// One pass's quads for this frame. The vectors belong to the pass and stay valid until it is
// asked again.
struct InterfaceFrame {
    const std::vector<UiVertex>* vertices = nullptr;
    const std::vector<UiBatch>* batches = nullptr;
    glm::vec2 canvasSize{0.0f};    // the units the quads are in, spanning the whole drawable
    GlyphAtlas* glyphs = nullptr;  // the pages glyph batches sample (rows uploaded as they change)
};

class InterfacePasses {
  public:
    using Pass = std::function<InterfaceFrame()>;

    static int Add(Pass pass, int order = 0);
    static void Remove(int id);
    // For render backends: every pass's frame, in ascending order.
    static void ForEach(const std::function<void(const InterfaceFrame&)>& draw);

    // What the backend drew of the interface in its last frame (benchmarks, the cheats' overlay).
    static void ReportDrawn(int drawCalls, int quads);
    static int LastDrawCalls();
    static int LastQuads();
};

}  // namespace vx
