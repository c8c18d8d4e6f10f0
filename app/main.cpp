// vornaxis: parses the command line, sets up the platform services, then runs the frame loop,
// windowed or headless, until the player quits or the run's limit is reached.

#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto code = ParseCommandLine(argc, argv, options)) return *code;
    GameApp app(options);
    return app.Run();
}
