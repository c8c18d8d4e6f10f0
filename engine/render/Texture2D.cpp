/*
 * Keeps a picture's pixels as bytes on the CPU and frees them on request once a GPU copy exists.
 * Edits change only the bytes, so refreshing the GPU copy takes an Apply afterwards. After a
 * release, SetPixel does nothing and GetPixel gives transparent black.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/render/GpuResources.h"

namespace vx {

namespace {
// Rounds to nearest: 0.5 becomes 127.5 + 0.5 and is stored as 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel, which GetPixel's clamping needs.
Texture2D::Texture2D(int width, int height, glm::vec4 fill)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_pixels(std::size_t(m_width) * std::size_t(m_height) * 4) {
    const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) std::copy(c, c + 4, &m_pixels[i]);
}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : Texture2D(width, height, glm::vec4(1)) {
    // A size that had to be raised to 1 also fails this test and keeps the white fill.
    if (rgba.size() == m_pixels.size() && width == m_width && height == m_height)
        m_pixels = std::move(rgba);
}

Texture2D::~Texture2D() {
    // A name from a context that is gone may now belong to someone else: never free it.
    if (glName != 0 && glContext == GpuResources::ContextId()) GpuResources::ReleaseTexture(glName);
}

void Texture2D::SetPixel(int x, int y, glm::vec4 rgba) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_released) return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    p[0] = ToByte(rgba.r);
    p[1] = ToByte(rgba.g);
    p[2] = ToByte(rgba.b);
    p[3] = ToByte(rgba.a);
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (m_released) return glm::vec4(0);
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool Texture2D::Lost() const {
    return m_released && m_releasedContext != GpuResources::ContextId();
}

void Texture2D::ReleasePixelsIfAsked() {
    if (!releasePixelsAfterUpload || m_released) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_pixels);
    m_released = true;
    m_releasedContext = GpuResources::ContextId();
}

}  // namespace vx
