#pragma once
// Passes the GL renderer draws after the 3D scene (the interface canvas, debug overlays), in
// ascending order, with its context current. With no GL renderer they never run.

#include <algorithm>
#include <functional>
#include <vector>

namespace vx {

class RenderHooks {
public:
    using Pass = std::function<void(int widthPx, int heightPx)>;

    static int AddOverlayPass(Pass pass, int order = 0) {
        const int id = ++s_nextId;
        s_passes.push_back({id, order, std::move(pass)});
        std::stable_sort(s_passes.begin(), s_passes.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
        return id;
    }
    static void RemoveOverlayPass(int id) {
        std::erase_if(s_passes, [id](const Entry& e) { return e.id == id; });
    }
    static void RunOverlayPasses(int widthPx, int heightPx) {
        auto passes = s_passes;  // a pass may remove itself
        for (auto& e : passes) e.pass(widthPx, heightPx);
    }
    // True while a GL renderer is drawing frames (false headless).
    static bool GLActive() { return s_glActive; }
    static void SetGLActive(bool active) { s_glActive = active; }

private:
    struct Entry {
        int id;
        int order;
        Pass pass;
    };
    static inline std::vector<Entry> s_passes;
    static inline int s_nextId = 0;
    static inline bool s_glActive = false;
};

}  // namespace vx
