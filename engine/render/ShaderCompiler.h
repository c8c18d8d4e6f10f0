#pragma once
// The driver's shader compiler keeps its library of built-in functions from the first compile
// on: about 7 MB in the software rasterizer, for the life of the context. Programs are built in
// bursts (start-up, a scene's warm-up, a variant's first draw), so once none has been built for
// a while the compiler is let go; the next build makes it again (a few milliseconds, once per
// burst). Internal to the GL renderer; needs a current GL context.

namespace vx {

class ShaderCompiler {
public:
    // Drawn frames with no shader compiled after which the compiler is let go (about 2 s).
    static constexpr int kIdleFrames = 120;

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

private:
    static inline int s_idleFrames = 0;
    static inline bool s_held = false;
};

}  // namespace vx
