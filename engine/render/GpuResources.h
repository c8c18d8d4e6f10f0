#pragma once
// Deferred release of GPU objects: CPU-side owners (textures, meshes) may die when no GL context
// is current; their names are queued and freed by the renderer at the start of its next draw.
// Names belong to one GL context: each new context gets a fresh id, and a name recorded under an
// older id is stale (never deleted, re-created on next use), so tests that open several windows
// in one process cannot free another object's name.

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

    // The id of the live context (0: none has been made yet).
    static unsigned ContextId() { return s_context; }
    // The window made a new context: names queued for an older one mean nothing in it.
    static unsigned BeginContext() {
        DropQueued();
        return ++s_context;
    }
    // The context is gone: nothing queued can be freed any more.
    static void EndContext() {
        DropQueued();
        ++s_context;
    }

private:
    static void DropQueued() {
        s_textures.clear();
        s_buffers.clear();
        s_vertexArrays.clear();
    }
    static inline std::vector<unsigned> s_textures;
    static inline std::vector<unsigned> s_buffers;
    static inline std::vector<unsigned> s_vertexArrays;
    static inline unsigned s_context = 0;
};

}  // namespace vx
