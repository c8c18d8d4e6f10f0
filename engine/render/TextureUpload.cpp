#include "engine/render/TextureUpload.h"

#include <epoxy/gl.h>

#include "engine/render/GpuResources.h"

namespace vx {

unsigned UploadTexture(Texture2D& t) {
    if (t.glContext != GpuResources::ContextId()) {
        t.glName = 0;  // that name died with its context
        t.glContext = GpuResources::ContextId();
    }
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
    if (linear) glGenerateMipmap(GL_TEXTURE_2D);  // glows seen small must not sparkle
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t.wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.glRevision = t.Revision();
    return t.glName;
}

}  // namespace vx
