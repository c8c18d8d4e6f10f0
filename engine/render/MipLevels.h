#pragma once
// The next smaller mipmap level of an RGBA8 picture, made on the CPU: half the size each way
// (rounded down, at least 1), each texel the bilinear sample of the level above at its centre,
// as a GPU's mipmap blit takes it (for even sizes, the mean of a 2×2 block). The software
// rasterizer builds its blit shaders on the first glGenerateMipmap, tens of milliseconds in the
// middle of a frame; the few pictures the game makes are small enough to halve here instead.

#include <cstdint>
#include <vector>

namespace vx {

// Rows bottom-up as in Texture2D; width and height become the new level's size.
std::vector<std::uint8_t> HalveRgba(const std::uint8_t* pixels, int& width, int& height);

}  // namespace vx
