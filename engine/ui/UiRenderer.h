#pragma once
// Draws every canvas as one overlay pass of the GL renderer (after the 3D scene): the draw list
// of all canvases in sort order, one draw call per batch (same texture and clip), with an OpenGL
// ES 3.0 shader that shapes rounded rectangles, circles, rings and fills per pixel. Without a GL
// renderer the pass never runs and nothing here touches GL.

namespace vx {

class UiDrawList;

class UiRenderer {
  public:
    static constexpr int kOverlayOrder = 100;

    // Registers the overlay pass (once per process; canvases call it when enabled).
    static void Install();
    // The pass itself: draws into the bound framebuffer of widthPx × heightPx with the GL
    // context current. Leaves depth test, culling, blending and scissor as it found them.
    static void Draw(int widthPx, int heightPx);
    // The quads of all enabled canvases, without GL.
    static void BuildDrawList(UiDrawList& list);

    // What the last Draw submitted (for benchmarks and the cheats' overlay).
    static int LastDrawCalls();
    static int LastQuads();
};

}  // namespace vx
