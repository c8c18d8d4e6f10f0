#pragma once
// PNG files of RGBA8 pixels. Rows are bottom-up by default, the order of GL read-backs and of
// Texture2D (y = 0 is the bottom row); the file always shows the picture upright.

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

enum class RowOrder { BottomUp, TopDown };

// Writes through a temporary file and a rename, so a failed write never leaves half a picture.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              RowOrder order = RowOrder::BottomUp, std::string* error = nullptr);
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out,
               RowOrder order = RowOrder::BottomUp, std::string* error = nullptr);
// Any PNG, converted to RGBA8.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             RowOrder order = RowOrder::BottomUp, std::string* error = nullptr);

}  // namespace vx
