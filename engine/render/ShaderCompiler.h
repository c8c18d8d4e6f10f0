#pragma once
// The driver's shader compiler keeps its library of built-in functions from the first compile
// on: about 7 MB in the software rasterizer, for the life of the context. Programs are built in
// bursts (start-up, a scene's warm-up, a variant's first draw), so once none has been built for
// a while the compiler is let go; the next build makes it again (a few milliseconds, once per
// burst). Internal to the GL renderer; needs a current GL context.
//
// The software rasterizer also turns each shader and draw state into machine code with a code
// generator of its own, a compiler library of about 100 MB of code. Loading it maps some 40 MB of
// that code, each burst of builds maps 20 MB more, and none of it is let go by the process on its
// own. Those are clean pages of the library's file (LibraryPages.h): they are let go once the
// context is made, when the compiler is let go, and after builds made at draw time, which GL
// does not report, seen as the process's file pages growing and then holding still.

#include <cstddef>

namespace vx {

// When a burst of builds is over, judged from the process's resident file pages read every
// check: they grew by `growth` or more since the last let-go and by less than `still` since the
// reading before.
class PageGrowthWatch {
public:
    PageGrowthWatch(std::size_t growth, std::size_t still) : m_growth(growth), m_still(still) {}
    // True when the pages should be let go now; call Restart with a reading taken after.
    bool Feed(std::size_t resident);
    void Restart(std::size_t resident) { m_base = m_last = resident; }

private:
    std::size_t m_growth, m_still;
    std::size_t m_base = 0, m_last = 0;
};

class ShaderCompiler {
public:
    // Drawn frames with no shader compiled after which the compiler is let go (about 2 s).
    static constexpr int kIdleFrames = 120;
    // The code generator's library, by a part of its file name.
    static constexpr const char* kCodeGenerator = "libLLVM";
    // Drawn frames between two readings of the process's file pages (about 1 s).
    static constexpr int kWatchFrames = 60;

    // A shader was compiled just now (the compiler holds its library again).
    static void NoteCompiled() {
        s_idleFrames = 0;
        s_held = true;
    }
    // Once per drawn frame: lets the compiler go after `idleFrames` frames without a compile,
    // and hands the pages it freed back to the system. True on the frame it did.
    static bool ReleaseWhenIdle(int idleFrames = kIdleFrames);
    // Whether the compiler may be holding its library (a compile since the last release).
    static bool Held() { return s_held; }

    // Lets go of the code generator's pages now (once the context is made).
    static void LetGoOfCodeGenerator();
    // Once per drawn frame: lets go of them again after a burst of draw-time builds.
    static void WatchCodeGenerator();

private:
    static inline int s_idleFrames = 0;
    static inline bool s_held = false;
    static inline int s_watchFrames = 0;
};

}  // namespace vx
