#pragma once
// Process-wide facts and requests: the frame rate the game asks for, quitting, pausing, and the
// platform the game runs on.

#include <string>

#include "engine/core/Event.h"

namespace vx {

class Application {
public:
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // Asks the runner to stop after this frame; OnQuitting is raised once before it stops.
    static void Quit() { s_quitRequested = true; }
    static bool QuitRequested() { return s_quitRequested; }
    static void ResetQuit() { s_quitRequested = false; }

    static bool IsMobile() { return false; }
    static std::string Version();

    static inline Event<> OnQuitting;
    static inline Event<bool> OnPause;  // true when the app goes to the background

private:
    static inline int s_targetFrameRate = -1;
    static inline bool s_quitRequested = false;
};

}  // namespace vx
