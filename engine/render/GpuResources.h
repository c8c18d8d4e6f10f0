#pragma once
// Deferred release of GPU objects: CPU-side owners (textures, meshes) may die when no GL context
// is current; their names are queued and freed by the renderer at the start of its next draw.

#include <utility>
#include <vector>

namespace vx {

class GpuResources {
public:
    static void ReleaseTexture(unsigned name) { s_textures.push_back(name); }
    static void ReleaseBuffer(unsigned name) { s_buffers.push_back(name); }
    static void ReleaseVertexArray(unsigned name) { s_vertexArrays.push_back(name); }
    // Called by the renderer with its context current.
    static std::vector<unsigned> TakeTextures() { return std::exchange(s_textures, {}); }
    static std::vector<unsigned> TakeBuffers() { return std::exchange(s_buffers, {}); }
    static std::vector<unsigned> TakeVertexArrays() { return std::exchange(s_vertexArrays, {}); }

private:
    static inline std::vector<unsigned> s_textures;
    static inline std::vector<unsigned> s_buffers;
    static inline std::vector<unsigned> s_vertexArrays;
};

}  // namespace vx
