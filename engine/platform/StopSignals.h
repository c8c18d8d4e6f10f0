#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to quit: the handler only notes the signal, and the
// frame loop ends at the end of its frame so the game's quit path stores what it must. A second
// signal of the same kind acts as it would without the handler (a stuck quit can still be ended).

namespace vx {

class StopSignals {
public:
    static void Install();
    // The signal that asked to stop, or 0.
    static int Received();
    // The exit code shells expect after that signal: 130 for SIGINT, 0 for a plain stop.
    static int ExitCode();
    static const char* Name(int signal);
};

}  // namespace vx
