#pragma once
// What the last rendered frame cost: for benchmarks, tests and the cheats' overlay.

namespace vx {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;         // every glDraw* issued for the scene (overlay passes excluded)
    long long triangles = 0;   // triangles submitted, instances counted
    int visibleRenderers = 0;  // mesh renderers that passed layer and frustum culling
    int culledRenderers = 0;   // active mesh renderers skipped by the frustum test
    int instancedBatches = 0;  // draw calls that drew more than one instance
    int particles = 0;         // live particles drawn
    int textureUploads = 0;    // scene textures put on the GPU this frame (new or changed)
    long long texturePixelsUploaded = 0;
};

}  // namespace vx
