#pragma once
// The interface as one pass of the renderer: the draw list of all enabled canvases in sort order,
// handed over each frame the renderer draws (after the 3D scene). The renderer's backend draws
// it; the headless twin never asks for it, so without a display nothing here runs.

#include "engine/render/InterfacePass.h"

namespace vx {

class UiDrawList;

class UiRenderer {
  public:
    static constexpr int kOverlayOrder = 100;

    // Registers the pass (once per process; canvases call it when enabled).
    static void Install();
    // The pass itself: this frame's quads of every enabled canvas.
    static InterfaceFrame Frame();
    // The quads of all enabled canvases.
    static void BuildDrawList(UiDrawList& list);

    // What the renderer last drew of the interface (for benchmarks and the cheats' overlay).
    static int LastDrawCalls();
    static int LastQuads();
};

}  // namespace vx
