#include "engine/render/MipLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vx {

namespace {

// Where the centre of each destination texel falls in the source: the texel below it, the one
// after, and the weight of the latter in 256ths.
struct Tap {
    int first;
    int second;
    int weight;
};

std::vector<Tap> Taps(int source, int destination) {
    std::vector<Tap> taps(static_cast<std::size_t>(destination));
    for (int i = 0; i < destination; ++i) {
        const float x = (float(i) + 0.5f) * float(source) / float(destination) - 0.5f;
        const float below = std::floor(x);
        const int a = std::clamp(int(below), 0, source - 1);
        taps[std::size_t(i)] = {a, std::min(a + 1, source - 1), int((x - below) * 256.0f)};
    }
    return taps;
}

// 8-bit weights, rounded: the rasterizer's own filtering of RGBA8, so the levels come out as
// its mipmap blit made them, bit for bit.
int Lerp(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

}  // namespace

std::vector<std::uint8_t> HalveRgba(const std::uint8_t* pixels, int& width, int& height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    const std::vector<Tap> xs = Taps(width, w), ys = Taps(height, h);
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    const std::size_t sourceRow = std::size_t(width) * 4;
    for (int y = 0; y < h; ++y) {
        const Tap& ty = ys[std::size_t(y)];
        const std::uint8_t* low = pixels + std::size_t(ty.first) * sourceRow;
        const std::uint8_t* high = pixels + std::size_t(ty.second) * sourceRow;
        std::uint8_t* row = out.data() + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const Tap& tx = xs[std::size_t(x)];
            const std::size_t a = std::size_t(tx.first) * 4, b = std::size_t(tx.second) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                const int bottom = Lerp(low[a + c], low[b + c], tx.weight);
                const int top = Lerp(high[a + c], high[b + c], tx.weight);
                row[std::size_t(x) * 4 + c] = std::uint8_t(Lerp(bottom, top, ty.weight));
            }
        }
    }
    width = w;
    height = h;
    return out;
}

}  // namespace vx
