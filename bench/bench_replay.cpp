// Cost of keeping a round's recording: one hour of windowed play (216,000 frame times, a tap
// every two seconds) written as a replay file, read back, and its final snapshots compared.
// The game pays the write once per round, on the game-over screen.

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/ReplayFile.h"

namespace {

template <class Fn>
double Millis(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    ReplayFile file;
    file.version = "bench";
    file.options = {{"headless", false}};
    for (int i = 0; i < 60; ++i) file.save.push_back({"Key" + std::to_string(i), "int", i});
    file.frames = 216000;
    for (long long f = 0; f < file.frames; ++f) {
        file.frameTimes.push_back(1.0f / 60.0f + float(f % 7) * 1e-4f);
        if (f % 120 == 0) {
            file.events.push_back({f, 2, 0, 0, 270.5f, 480.25f, true, "", 0});
            file.events.push_back({f, 0, 0, 0, 270.5f, 480.25f, true, "", 0});
            file.events.push_back({f + 1, 1, 0, 0, 270.5f, 480.25f, true, "", 0});
        }
    }
    file.screens = {{0, 540, 960, 96}};
    file.final = {{"coins", 1234.5}, {"planets", nlohmann::json::array({1, 2, 3})}};

    const auto path = std::filesystem::temp_directory_path() / "bench_replay.vxreplay";
    std::string error;
    std::size_t bytes = 0;
    const double write = Millis([&] {
        const std::string text = file.Serialize();
        bytes = text.size();
        ReplayFile::WriteText(path, text, &error);
    });
    std::optional<ReplayFile> back;
    const double read = Millis([&] { back = ReplayFile::Load(path, &error); });
    const double compare = Millis([&] { (void)FirstDifference(file.final, back->final); });
    std::filesystem::remove(path);
    std::printf("one hour windowed: %zu events, %.1f MB; write %.0f ms, read %.0f ms, compare %.3f ms%s\n",
                file.events.size(), double(bytes) / 1e6, write, read, compare,
                back ? "" : " (read FAILED)");
    return back ? 0 : 1;
}
