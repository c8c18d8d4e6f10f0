/*
 * Writes, encodes and reads RGBA8 pictures through libpng's simplified API. Each function checks
 * the picture's size, describes it in a png_image and lets libpng convert between PNG data and
 * tightly packed rows, with Stride choosing their order. Failures go through Fail, which logs them
 * and fills the optional error string.
 */
#include "engine/render/PngIO.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"

namespace vx {

namespace {

// Always returns false, so callers can report and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& why) {
    Log::Error("PNG: " + why);
    if (error) *error = why;
    return false;
}

bool CheckSize(int width, int height, const std::uint8_t* rgba, std::string* error) {
    // The limit also bounds memory: 16384 x 16384 at 4 bytes a pixel is 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return Fail(error,
                    "bad picture size " + std::to_string(width) + "x" + std::to_string(height));
    if (!rgba) return Fail(error, "no pixels given");
    return true;
}

png_image MakeImage(int width, int height) {
    png_image image;
    // libpng requires its opaque pointer to be null at the start, and zeroing sets that along with
    // the flags.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

// libpng reads the rows bottom-up when the stride is negative.
png_int_32 Stride(int width, RowOrder order) {
    // Four bytes a pixel without padding: width 100 gives 400, or -400 for bottom-up rows.
    const auto stride = png_int_32(width) * 4;
    return order == RowOrder::BottomUp ? -stride : stride;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              RowOrder order, std::string* error) {
    if (!CheckSize(width, height, rgba, error)) return false;
    // The picture is written beside its target and renamed when complete, so a failed write leaves
    // an existing file at path as it was.
    const std::string temp = path + ".tmp";
    png_image image = MakeImage(width, height);
    if (!png_image_write_to_file(&image, temp.c_str(), 0, rgba, Stride(width, order), nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        // The removal's own error is dropped, so the caller hears why the write failed.
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return Fail(error, "cannot write " + path + ": " + why);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Fail(error, "cannot write " + path + ": " + ec.message());
    }
    return true;
}

bool EncodePng(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out,
               RowOrder order, std::string* error) {
    // Cleared before the checks, so out is empty after any failure.
    out.clear();
    if (!CheckSize(width, height, rgba, error)) return false;
    png_image image = MakeImage(width, height);
    png_alloc_size_t size = 0;
    // First pass measures, second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, Stride(width, order),
                                   nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        return Fail(error, "cannot encode: " + why);
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, Stride(width, order),
                                   nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        out.clear();
        return Fail(error, "cannot encode: " + why);
    }
    // Trims the buffer to the byte count the second pass reports.
    out.resize(size);
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             RowOrder order, std::string* error) {
    // Reset first and set only after a full decode, so a failure leaves a 0 x 0 size and no
    // pixels.
    width = height = 0;
    rgba.clear();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        const std::string why = image.message;
        png_image_free(&image);
        return Fail(error, "cannot read " + path + ": " + why);
    }
    // Only the header has been read here, so an absurd size is refused before its pixels are
    // allocated.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return Fail(error, "cannot read " + path + ": unreasonable size");
    }
    // Asking for RGBA makes libpng convert grey, palette and 16-bit files, so the buffer is 4
    // bytes a pixel whatever the file holds.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(std::size_t(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), Stride(int(image.width), order),
                               nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        rgba.clear();
        return Fail(error, "cannot read " + path + ": " + why);
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

}  // namespace vx
