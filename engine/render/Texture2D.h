#pragma once
// An RGBA8 picture made by code (flags, icons, glows). The pixels live on the CPU; the GL renderer
// uploads them on first use and again after Apply(). Safe to use with no GL at all.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Texture2D {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };

    Texture2D(int width, int height, glm::vec4 fill = glm::vec4(1));
    // Takes these pixels (width * height * 4 bytes, rows bottom-up); other sizes give a white
    // picture.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;

    void SetPixel(int x, int y, glm::vec4 rgba);  // y = 0 is the bottom row
    glm::vec4 GetPixel(int x, int y) const;
    std::uint8_t* Data() { return m_pixels.data(); }
    const std::uint8_t* Data() const { return m_pixels.data(); }
    // Marks the pixels changed so the GPU copy is refreshed before the next draw.
    void Apply() { ++m_revision; }
    unsigned Revision() const { return m_revision; }

    // GPU side, managed by the renderer (use UploadTexture in TextureUpload.h): the GL name, the
    // revision it holds and the context it was made in.
    unsigned glName = 0;
    unsigned glRevision = 0;
    unsigned glContext = 0;

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    unsigned m_revision = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace vx
