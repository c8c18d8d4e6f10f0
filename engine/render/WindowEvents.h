#pragma once
// This frame's SDL events, for engine modules (input) that translate them. Game code never
// includes this header: it reads the input module instead.

#include <SDL.h>

#include <vector>

namespace vx {

class WindowEvents {
public:
    // Every event polled at the start of the current frame, in arrival order.
    static const std::vector<SDL_Event>& FrameEvents() { return s_frame; }
    // Queues an event for the next frame's list (tests and automation; works with no window).
    static void Inject(const SDL_Event& event) { s_injected.push_back(event); }

    // Called by the window once per frame: injected events first, then SDL's queue if pollSdl.
    static void BeginFrame(bool pollSdl);

private:
    static inline std::vector<SDL_Event> s_frame;
    static inline std::vector<SDL_Event> s_injected;
};

}  // namespace vx
