/*
 * Builds the frame's event list; clearing before the swap leaves s_injected empty.
 */
#include "engine/render/WindowEvents.h"

namespace vx {

void WindowEvents::BeginFrame(bool pollSdl) {
    s_frame.clear();
    s_frame.swap(s_injected);
    if (!pollSdl) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) s_frame.push_back(e);
}

}  // namespace vx
