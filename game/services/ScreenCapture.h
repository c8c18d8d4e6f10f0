#pragma once
// Where the game asks for the pixels of the next drawn frame. The app points it at its renderer;
// a run with nothing drawn (headless) has no source, and every request is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ScreenCapture {
public:
    // Pixels are RGBA8, rows bottom-up; the callback may keep them.
    using Callback = std::function<void(int width, int height, std::vector<std::uint8_t> rgba)>;
    using Source = std::function<bool(Callback, std::string* error)>;

    static void SetSource(Source source) { s_source = std::move(source); }
    // False with the reason when there is nothing to capture.
    static bool Request(Callback callback, std::string* error) {
        if (!s_source) {
            if (error) *error = "nothing is drawn in this run";
            return false;
        }
        return s_source(std::move(callback), error);
    }

private:
    static inline Source s_source;
};
