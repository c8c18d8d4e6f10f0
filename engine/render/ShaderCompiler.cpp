#include "engine/render/ShaderCompiler.h"

#include <epoxy/gl.h>

#include "engine/platform/FreeMemory.h"

namespace vx {

bool ShaderCompiler::ReleaseWhenIdle(int idleFrames) {
    if (!s_held || ++s_idleFrames < idleFrames) return false;
    glReleaseShaderCompiler();
    // The library is thousands of small blocks in the middle of the heap: without a trim the
    // allocator keeps their pages.
    ReleaseFreeMemory();
    s_held = false;
    return true;
}

}  // namespace vx
