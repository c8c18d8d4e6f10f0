#pragma once
// An RGBA8 picture made by code (flags, icons, glows). The pixels live on the CPU; the GL renderer
// uploads them on first use and again after Apply() (unless it was asked to release them).
// Safe to use with no GL at all.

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

    void SetPixel(int x, int y, glm::vec4 rgba);  // y = 0 is the bottom row; none once released
    glm::vec4 GetPixel(int x, int y) const;        // transparent once released
    // Null once the pixels are released.
    std::uint8_t* Data() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const std::uint8_t* Data() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    // Set it on a picture nothing reads or edits once it is drawn, and that is drawn either by
    // the interface or on meshes, not both (each keeps its own GPU copy): the renderer then frees
    // the pixels after their first upload (size, name and sampling stay) and draws the GPU copy
    // from then on, in that context only. Later edits are not uploaded.
    bool releasePixelsAfterUpload = false;
    bool PixelsReleased() const { return m_released; }
    // Released, and the context that holds the GPU copy is gone: the owner makes it again.
    bool Lost() const;
    // The renderer's, right after an upload: frees the pixels if asked to.
    void ReleasePixelsIfAsked();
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
    bool m_released = false;
    unsigned m_releasedContext = 0;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace vx
