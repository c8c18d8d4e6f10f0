#pragma once
// The materials a scene holds, found before it draws them. The software rasterizer builds a
// shader for each new combination of program, blending, depth and texture state at the draw
// that first uses it (several milliseconds each with its shader cache on disk, tens without),
// and a texture goes to the GPU at its first draw: a smoke puff, a new planet or a glow layer
// seen for the first time stalls that frame. The GL renderer takes this list's items a few per
// frame, from the frame after the scene first showed, and draws each once where no pixel is
// touched. Only what a scene holds in its first frames is looked for (while the player looks at
// a new scene, not in the middle of play). This part only finds them, with no GL.

#include <cstdint>
#include <deque>
#include <unordered_set>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vx {

struct WarmUpItem {
    // Passes: the full-screen sky gradient and glow-layer add; Picture: one kind of interface
    // picture (GLInterface.h); each once, after the first materials.
    enum class Kind { Mesh, Particles, Trail, Passes, Picture };
    Kind kind = Kind::Mesh;
    MaterialPtr material;  // none: the renderer's default for the kind
    MeshPtr mesh;          // Kind::Mesh: one mesh drawn with it (uploaded on the way)
    int picture = 0;       // Kind::Picture: which kind
};

class WarmUpList {
public:
    // Adds the materials of every mesh renderer, particle system and trail not seen before;
    // looks again only after the object structure changed (GameObject::StructureCount). The
    // first time it finds any, it adds the passes and `pictures` interface picture kinds too.
    void Gather(int pictures = 0);
    // A new scene is coming: look again during its first frames.
    void BeginScene() { m_gatherFrames = kGatherFrames; }
    bool Empty() const { return m_items.empty(); }
    WarmUpItem Take();

private:
    void Add(WarmUpItem::Kind kind, const MaterialPtr& material, const MeshPtr& mesh);

    static constexpr int kGatherFrames = 60;
    int m_gatherFrames = kGatherFrames;
    std::uint64_t m_structure = ~std::uint64_t(0);
    std::unordered_set<unsigned long long> m_seen;  // Material::Id()s
    std::unordered_set<int> m_seenDefaults;         // kinds whose default material was added
    bool m_passesAdded = false;
    std::deque<WarmUpItem> m_items;
};

}  // namespace vx
