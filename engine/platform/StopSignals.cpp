#include "engine/platform/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace vx {

namespace {

volatile std::sig_atomic_t g_received = 0;

void OnSignal(int signal) {
    if (g_received == 0) g_received = signal;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on, and the default comes back for a second signal.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored when we were started stays ignored (nohup, a background job).
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::Received() {
    return g_received;
}

int StopSignals::ExitCode() {
    return g_received == SIGINT ? 130 : 0;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace vx
