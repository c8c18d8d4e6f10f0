#include "engine/render/GLInterface.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ShaderCompiler.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiShaders.h"

namespace vx {

namespace {

struct PictureTexture {
    std::weak_ptr<Texture2D> owner;
    GLuint name = 0;
    unsigned revision = 0;
};

// What a batch's quads use, as bits: the shader variant that draws it (UiShaders.h).
enum UiFeature : int { kUsesTexture = 1, kUsesShapes = 2, kUsesFills = 4, kAllFeatures = 7 };

struct UiProgram {
    GLuint id = 0;
    GLint uScale = -1, uTex = -1;
    bool failed = false;
};

struct GlState {
    void* context = nullptr;  // the GL context the names below belong to
    bool ready = false;
    bool failed = false;
    GLuint vao = 0, vbo = 0, ibo = 0, white = 0;
    UiProgram programs[kAllFeatures + 1];  // by feature bits, built at first use
    int indexQuads = 0;
    std::vector<GLuint> pages;
    unsigned atlasGeneration = 0;
    std::unordered_map<const Texture2D*, PictureTexture> pictures;
};

GlState g_gl;
int g_lastDrawCalls = 0, g_lastQuads = 0;

GLuint Compile(GLenum type, const std::vector<const char*>& sources) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, GLsizei(sources.size()), sources.data(), nullptr);
    glCompileShader(s);
    ShaderCompiler::NoteCompiled();
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Interface shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool BuildProgram(UiProgram& p, int features) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, {kUiVertexShader});
    const GLuint fs = Compile(GL_FRAGMENT_SHADER,
                              {"#version 300 es\n",
                               features & kUsesTexture ? "#define UI_TEXTURE 1\n" : "",
                               features & kUsesShapes ? "#define UI_SHAPES 1\n" : "",
                               features & kUsesFills ? "#define UI_FILLS 1\n" : "",
                               kUiFragmentShader});
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glBindAttribLocation(p.id, 0, "aPos");
    glBindAttribLocation(p.id, 1, "aUv");
    glBindAttribLocation(p.id, 2, "aLocal");
    glBindAttribLocation(p.id, 3, "aHalf");
    glBindAttribLocation(p.id, 4, "aShape");
    glBindAttribLocation(p.id, 5, "aModeFill");
    glBindAttribLocation(p.id, 6, "aColor");
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error(std::string("Interface shader does not link: ") + log);
        glDeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    p.uScale = glGetUniformLocation(p.id, "uScale");
    p.uTex = glGetUniformLocation(p.id, "uTex");
    return true;
}

// The variant for these features, built now if it is new; the full one if that fails.
const UiProgram* ProgramFor(int features) {
    for (int f : {features, int(kAllFeatures)}) {
        UiProgram& p = g_gl.programs[f];
        if (!p.id && !p.failed) p.failed = !BuildProgram(p, f);
        if (p.id) return &p;
    }
    return nullptr;
}

int FeaturesOf(const UiVertex& v) {
    const int mode = int(v.mode + 0.5f);
    int features = 0;
    if ((mode >> 2) & 3) features |= kUsesTexture;
    if (mode & 3) features |= kUsesShapes;
    if (((mode >> 4) & 3) && v.fill < 1.0f) features |= kUsesFills;
    return features;
}

bool CreateGl() {
    // The full variant first: it draws anything, so a frame never goes without interface. Then
    // the ones every screen draws (plain, pictures, shapes, shapes partly filled), at once: one
    // built later (a game over's first plain panel) makes the driver's compiler again at that
    // moment (ShaderCompiler.h), several MB at the busiest time. A fill without shapes is built
    // at first use: each variant is about 1 MB in the software driver.
    if (!ProgramFor(kAllFeatures)) return false;
    for (int features : {0, int(kUsesTexture), int(kUsesShapes), kUsesTexture | kUsesShapes,
                         kUsesShapes | kUsesFills})
        ProgramFor(features);

    glGenVertexArrays(1, &g_gl.vao);
    glGenBuffers(1, &g_gl.vbo);
    glGenBuffers(1, &g_gl.ibo);
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);
    const GLsizei stride = sizeof(UiVertex);
    auto attr = [&](GLuint index, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, offsetof(UiVertex, x));
    attr(1, 2, offsetof(UiVertex, u));
    attr(2, 2, offsetof(UiVertex, lx));
    attr(3, 2, offsetof(UiVertex, hx));
    attr(4, 2, offsetof(UiVertex, radius));
    attr(5, 2, offsetof(UiVertex, mode));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g_gl.white);
    glBindTexture(GL_TEXTURE_2D, g_gl.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// A new (or first) context: names of the old one mean nothing here and are forgotten, not freed.
void EnsureGl() {
    void* current = SDL_GL_GetCurrentContext();
    if (current != g_gl.context) {
        g_gl = GlState();
        g_gl.context = current;
    }
    if (g_gl.ready || g_gl.failed) return;
    g_gl.ready = CreateGl();
    g_gl.failed = !g_gl.ready;
}

void EnsureIndices(int quads) {
    if (quads <= g_gl.indexQuads) return;
    int n = std::max(256, g_gl.indexQuads);
    while (n < quads) n *= 2;
    std::vector<GLuint> idx(std::size_t(n) * 6);
    for (int q = 0; q < n; ++q) {
        const GLuint b = GLuint(q) * 4;
        const GLuint tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(tri, tri + 6, &idx[std::size_t(q) * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
    g_gl.indexQuads = n;
}

void SyncAtlas(GlyphAtlas* glyphs) {
    if (!glyphs) return;
    GlyphAtlas& atlas = *glyphs;
    if (atlas.Generation() != g_gl.atlasGeneration) {
        if (!g_gl.pages.empty()) glDeleteTextures(GLsizei(g_gl.pages.size()), g_gl.pages.data());
        g_gl.pages.clear();
        g_gl.atlasGeneration = atlas.Generation();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < atlas.PageCount(); ++i) {
        const GlyphAtlas::Page& page = atlas.GetPage(i);
        int minRow = 0, maxRow = -1;
        const bool dirty = atlas.TakeDirtyRows(i, minRow, maxRow);
        if (i >= int(g_gl.pages.size())) {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.size, page.size, 0, GL_RED, GL_UNSIGNED_BYTE,
                         page.pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g_gl.pages.push_back(name);
        } else if (dirty) {
            glBindTexture(GL_TEXTURE_2D, g_gl.pages[std::size_t(i)]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, minRow, page.size, maxRow - minRow + 1, GL_RED,
                            GL_UNSIGNED_BYTE,
                            page.pixels.data() + std::size_t(minRow) * std::size_t(page.size));
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

GLuint PictureName(const std::shared_ptr<Texture2D>& tex) {
    PictureTexture& p = g_gl.pictures[tex.get()];
    if (p.owner.expired() || p.owner.lock() != tex) {
        // A new texture (or a new one at a freed one's address).
        if (p.name) glDeleteTextures(1, &p.name);
        p = PictureTexture();
        p.owner = tex;
    }
    // Released pixels: the copy made here, or nothing to draw in a new context.
    if (tex->PixelsReleased() && !p.name) return 0;
    if (!p.name) glGenTextures(1, &p.name);
    glBindTexture(GL_TEXTURE_2D, p.name);
    if (p.revision != tex->Revision() && !tex->PixelsReleased()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, tex->Data());
        const GLint filter = tex->filter == Texture2D::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = tex->wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        p.revision = tex->Revision();
        tex->ReleasePixelsIfAsked();
    }
    return p.name;
}

void ReleaseDeadPictures() {
    for (auto it = g_gl.pictures.begin(); it != g_gl.pictures.end();) {
        if (it->second.owner.expired()) {
            if (it->second.name) glDeleteTextures(1, &it->second.name);
            it = g_gl.pictures.erase(it);
        } else {
            ++it;
        }
    }
}

struct PictureKind {
    int width, height;  // 2: a power of two, 3: not
    GLint filter;
};
constexpr PictureKind kPictureKinds[] = {
    {2, 2, GL_LINEAR}, {3, 3, GL_LINEAR}, {3, 2, GL_LINEAR}, {2, 3, GL_LINEAR}, {2, 2, GL_NEAREST},
};

}  // namespace

int InterfacePictureKinds() { return int(std::size(kPictureKinds)); }

void PrepareInterfacePicture(int kind) {
    if (kind < 0 || kind >= InterfacePictureKinds()) return;
    EnsureGl();
    if (!g_gl.ready) return;
    const PictureKind& k = kPictureKinds[kind];
    const std::vector<std::uint8_t> pixels(std::size_t(k.width * k.height) * 4, 255);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, k.width, k.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, k.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, k.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // One quad with all corners at the origin, under an empty scissor: no pixel.
    const UiVertex quad[4] = {};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    EnsureIndices(1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);
    // Pictures are drawn by the variants with a texture, plain or shaped.
    for (int features : {int(kUsesTexture), kUsesTexture | kUsesShapes}) {
        const UiProgram* p = ProgramFor(features);
        if (!p) continue;
        glUseProgram(p->id);
        glUniform1i(p->uTex, 0);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteTextures(1, &tex);
    glDisable(GL_BLEND);
}

void DrawInterfacePasses(int widthPx, int heightPx) {
    g_lastDrawCalls = g_lastQuads = 0;
    InterfacePasses::ForEach(
        [&](const InterfaceFrame& frame) { DrawInterface(frame, widthPx, heightPx); });
    InterfacePasses::ReportDrawn(g_lastDrawCalls, g_lastQuads);
}

void DrawInterface(const InterfaceFrame& frame, int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || !frame.vertices || !frame.batches) return;
    const std::vector<UiVertex>& vertices = *frame.vertices;
    const int quads = int(vertices.size() / 4);
    EnsureGl();
    if (!g_gl.ready) return;
    ReleaseDeadPictures();
    if (quads == 0) return;

    SyncAtlas(frame.glyphs);
    EnsureIndices(quads);

    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);

    const glm::vec2 size = frame.canvasSize;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);

    const float pxPerUnitX = float(widthPx) / size.x, pxPerUnitY = float(heightPx) / size.y;
    const UiProgram* bound = nullptr;
    for (const UiBatch& b : *frame.batches) {
        GLuint tex = g_gl.white;
        if (b.texture.mode == UiTexMode::Rgba && b.texture.picture) {
            tex = PictureName(b.texture.picture);
            if (!tex) continue;  // a lost picture: its owner makes it again
        } else if (b.texture.mode == UiTexMode::Alpha && b.texture.glyphPage >= 0 &&
                 b.texture.glyphPage < int(g_gl.pages.size()))
            tex = g_gl.pages[std::size_t(b.texture.glyphPage)];
        glBindTexture(GL_TEXTURE_2D, tex);
        if (b.clipped) {
            const int x0 = int(std::floor((b.clip.min.x + size.x * 0.5f) * pxPerUnitX));
            const int y0 = int(std::floor((b.clip.min.y + size.y * 0.5f) * pxPerUnitY));
            const int x1 = int(std::ceil((b.clip.max.x + size.x * 0.5f) * pxPerUnitX));
            const int y1 = int(std::ceil((b.clip.max.y + size.y * 0.5f) * pxPerUnitY));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Runs of quads alike in shapes and fills, each drawn by the variant it needs: a few
        // shaped quads among many glyphs keep the glyphs' pixels off the shape code. Texture use
        // does not split a run (plain rectangles sit among labels everywhere).
        const int end = b.firstQuad + b.quadCount;
        for (int first = b.firstQuad; first < end;) {
            const int kind = FeaturesOf(vertices[std::size_t(first) * 4]) & ~kUsesTexture;
            int features = 0, last = first;
            for (; last < end; ++last) {
                const int f = FeaturesOf(vertices[std::size_t(last) * 4]);
                if ((f & ~kUsesTexture) != kind) break;
                features |= f;
            }
            if (const UiProgram* p = ProgramFor(features); p && p != bound) {
                glUseProgram(p->id);
                glUniform2f(p->uScale, 2.0f / size.x, 2.0f / size.y);
                glUniform1i(p->uTex, 0);
                bound = p;
            }
            glDrawElements(
                GL_TRIANGLES, (last - first) * 6, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(std::size_t(first) * 6 * sizeof(GLuint)));
            ++g_lastDrawCalls;
            first = last;
        }
    }
    g_lastQuads += quads;

    glBindVertexArray(0);
    glUseProgram(0);
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_DEPTH_TEST, depth);
    restore(GL_CULL_FACE, cull);
    restore(GL_BLEND, blend);
    restore(GL_SCISSOR_TEST, scissor);
}

}  // namespace vx
