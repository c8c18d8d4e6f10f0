/*
 * Brings a texture's GPU copy up to date and returns its name. Two early returns skip the work:
 * one when the pixels are released, the other when glRevision still matches. Otherwise the pixels
 * go up under the existing name if there is one, and the revision is recorded before the CPU copy
 * may be dropped. Only a real upload binds the texture, so callers cannot rely on the binding.
 */
#include "engine/render/TextureUpload.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/GpuResources.h"
#include "engine/render/MipLevels.h"

namespace vx {

unsigned UploadTexture(Texture2D& t) {
    if (t.glContext != GpuResources::ContextId()) {
        t.glName = 0;  // that name died with its context
        t.glContext = GpuResources::ContextId();
    }
    if (t.PixelsReleased()) return t.glName;  // its GPU copy, or none in a new context
    if (t.glName != 0 && t.glRevision == t.Revision()) return t.glName;
    if (t.glName == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t.glName = name;
    }
    glBindTexture(GL_TEXTURE_2D, t.glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Data());
    const bool linear = t.filter == Texture2D::Filter::Linear;
    if (linear) {
        // Glows seen small must not sparkle: the whole mip chain, made on the CPU (MipLevels.h).
        std::vector<std::uint8_t> level;
        const std::uint8_t* above = t.Data();
        int w = t.Width(), h = t.Height();
        // Mipmapped minification needs every level down to 1x1, or the texture is incomplete;
        // HalveRgba also has to shrink w and h, as nothing else ends this loop.
        for (GLint n = 1; w > 1 || h > 1; ++n) {
            level = HalveRgba(above, w, h);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data());
            above = level.data();
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t.wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.glRevision = t.Revision();
    t.ReleasePixelsIfAsked();
    return t.glName;
}

}  // namespace vx
