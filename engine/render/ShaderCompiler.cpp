#include "engine/render/ShaderCompiler.h"

#include <epoxy/gl.h>

#include "engine/platform/FreeMemory.h"
#include "engine/platform/LibraryPages.h"

namespace vx {

namespace {

// A build that generates code maps about 20 MB of the code generator. One the driver finds in
// its shader cache maps about 5 MB, and those come often: they are left mapped rather than
// brought back at every one.
PageGrowthWatch g_codeGeneratorWatch(8u << 20, 512u << 10);

}  // namespace

bool PageGrowthWatch::Feed(std::size_t resident) {
    const bool grown = resident >= m_base + m_growth;
    const bool still = resident <= m_last + m_still && m_last <= resident + m_still;
    if (resident < m_base) m_base = resident;
    m_last = resident;
    return grown && still;
}

bool ShaderCompiler::ReleaseWhenIdle(int idleFrames) {
    if (!s_held || ++s_idleFrames < idleFrames) return false;
    glReleaseShaderCompiler();
    // The library is thousands of small blocks in the middle of the heap: without a trim the
    // allocator keeps their pages.
    ReleaseFreeMemory();
    s_held = false;
    LetGoOfCodeGenerator();
    return true;
}

void ShaderCompiler::LetGoOfCodeGenerator() {
    LibraryPages::LetGo(kCodeGenerator);
    g_codeGeneratorWatch.Restart(LibraryPages::ResidentFileBytes());
    s_watchFrames = 0;
}

void ShaderCompiler::WatchCodeGenerator() {
    if (++s_watchFrames < kWatchFrames) return;
    s_watchFrames = 0;
    if (g_codeGeneratorWatch.Feed(LibraryPages::ResidentFileBytes())) LetGoOfCodeGenerator();
}

}  // namespace vx
