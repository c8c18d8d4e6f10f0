#include "engine/render/GLInterface.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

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

// A large rounded rectangle is fully covered everywhere but in a rim as wide as its corners
// (plus the anti-aliased edge): there the shape code's answer is exactly 1. Its middle is drawn
// by the plain variant instead, sparing most of a panel's pixels the distance and derivative
// work. The pieces are cut along one grid of points, so they meet edge to edge on the same
// vertices: no pixel is drawn twice or left out.
constexpr float kMinMiddlePixels = 32;  // each way; smaller ones are not worth the draw calls

// Appends the five pieces of a rounded rectangle, the middle first, to `out`; false (nothing
// added) when the quad is not one, is partly filled or too small to gain.
bool SplitRoundedRect(const UiVertex* v, glm::vec2 pxPerUnit, std::vector<UiVertex>& out) {
    const int mode = int(v[0].mode + 0.5f);
    if ((mode & 3) != int(UiShape::RoundedRect) || (FeaturesOf(v[0]) & kUsesFills)) return false;
    const float hx = v[0].hx, hy = v[0].hy;
    if (!(hx > 0) || !(hy > 0)) return false;
    // The corners by their place in the shape: -x-y, +x-y, -x+y, +x+y.
    const UiVertex* at[4] = {};
    for (int k = 0; k < 4; ++k) {
        const UiVertex& c = v[k];
        if (c.rgba != v[0].rgba || c.mode != v[0].mode || c.hx != hx || c.hy != hy ||
            c.radius != v[0].radius || c.fill != v[0].fill || std::abs(c.lx) != hx ||
            std::abs(c.ly) != hy)
            return false;
        const UiVertex*& slot = at[(c.lx > 0 ? 1 : 0) + (c.ly > 0 ? 2 : 0)];
        if (slot) return false;
        slot = &c;
    }
    // Position and texture coordinates must be an affine image of the shape's own (a
    // parallelogram), so the pieces' corners interpolate them as the quad's pixels do.
    const glm::vec4 a(at[0]->x, at[0]->y, at[0]->u, at[0]->v);
    const glm::vec4 ex = glm::vec4(at[1]->x, at[1]->y, at[1]->u, at[1]->v) - a;
    const glm::vec4 ey = glm::vec4(at[2]->x, at[2]->y, at[2]->u, at[2]->v) - a;
    const glm::vec4 far = glm::vec4(at[3]->x, at[3]->y, at[3]->u, at[3]->v);
    const glm::vec4 miss = glm::abs(a + ex + ey - far);
    if (glm::max(glm::max(miss.x, miss.y), glm::max(miss.z, miss.w)) >
        1e-4f * (1.0f + glm::length(ex) + glm::length(ey)))
        return false;
    // Shape units per screen pixel along each screen axis: the anti-aliased edge spans at most
    // their sum in distance (fwidth), which is the margin kept inside the corners' radius.
    const glm::mat2 toPx(glm::vec2(ex.x, ex.y) * pxPerUnit / (2 * hx),
                         glm::vec2(ey.x, ey.y) * pxPerUnit / (2 * hy));
    if (std::abs(glm::determinant(toPx)) < 1e-12f) return false;
    const glm::mat2 toShape = glm::inverse(toPx);
    const float margin = glm::length(toShape[0]) + glm::length(toShape[1]) + 1e-3f;
    const float r = std::max(v[0].radius, 0.0f);
    const float ix = hx - r - margin, iy = hy - r - margin;
    if (2 * ix * glm::length(toPx[0]) < kMinMiddlePixels ||
        2 * iy * glm::length(toPx[1]) < kMinMiddlePixels)
        return false;

    const float xs[4] = {-hx, -ix, ix, hx}, ys[4] = {-hy, -iy, iy, hy};
    auto point = [&](int i, int j) {
        if ((i == 0 || i == 3) && (j == 0 || j == 3))
            return *at[(i == 3 ? 1 : 0) + (j == 3 ? 2 : 0)];  // the quad's own corners
        UiVertex p = v[0];
        const glm::vec4 q = a + ex * ((xs[i] + hx) / (2 * hx)) + ey * ((ys[j] + hy) / (2 * hy));
        p.x = q.x, p.y = q.y, p.u = q.z, p.v = q.w;
        p.lx = xs[i], p.ly = ys[j];
        return p;
    };
    // Middle, bottom, top, left, right: grid cells [i0, i1] x [j0, j1].
    const int pieces[5][4] = {{1, 2, 1, 2}, {0, 3, 0, 1}, {0, 3, 2, 3}, {0, 1, 1, 2}, {2, 3, 1, 2}};
    for (const auto& c : pieces) {
        for (int k = 0; k < 4; ++k) {
            // Each piece keeps the quad's order of corners, so the shared indices fit it.
            UiVertex p = point(v[k].lx > 0 ? c[1] : c[0], v[k].ly > 0 ? c[3] : c[2]);
            if (&c == &pieces[0]) p.mode = float(mode & ~3);  // the plain middle
            out.push_back(p);
        }
    }
    return true;
}

constexpr int kBuiltUpFront[] = {kAllFeatures,        0, kUsesTexture, kUsesShapes,
                                 kUsesTexture | kUsesShapes, kUsesShapes | kUsesFills};

bool CreateGl() {
    // The full variant first: it draws anything, so a frame never goes without interface. Then
    // the ones every screen draws (plain, pictures, shapes, shapes partly filled), at once: one
    // built later (a game over's first plain panel) makes the driver's compiler again at that
    // moment (ShaderCompiler.h), several MB at the busiest time. A fill without shapes is built
    // at first use: each variant is about 1 MB in the software driver.
    if (!ProgramFor(kAllFeatures)) return false;
    for (int features : kBuiltUpFront) ProgramFor(features);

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
    bool glyphs;  // the glyph pages' one-channel format
};
constexpr PictureKind kPictureKinds[] = {
    {2, 2, GL_LINEAR, false}, {3, 3, GL_LINEAR, false}, {3, 2, GL_LINEAR, false},
    {2, 3, GL_LINEAR, false}, {2, 2, GL_NEAREST, false}, {2, 2, GL_LINEAR, true},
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, k.glyphs ? 1 : 4);
    glTexImage2D(GL_TEXTURE_2D, 0, k.glyphs ? GL_R8 : GL_RGBA8, k.width, k.height, 0,
                 k.glyphs ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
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
    // Pictures are drawn by the variants with a texture, plain or shaped. A glyph page stays
    // bound under whatever follows the text, so every variant is drawn with one: the driver
    // builds its code for the bound texture's format even where the variant samples nothing.
    constexpr int kPictureVariants[] = {kUsesTexture, kUsesTexture | kUsesShapes};
    for (int features : k.glyphs ? std::span<const int>(kBuiltUpFront)
                                 : std::span<const int>(kPictureVariants)) {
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
    const glm::vec2 size = frame.canvasSize;
    const glm::vec2 pxPerUnit(float(widthPx) / size.x, float(heightPx) / size.y);
    // Large rounded rectangles are drawn in pieces, appended after the frame's own quads.
    static std::vector<UiVertex> pieces;
    static std::vector<int> piecesOf;  // by quad: the first of its five piece quads, or -1
    pieces.clear();
    piecesOf.assign(std::size_t(quads), -1);
    for (int q = 0; q < quads; ++q) {
        const int first = quads + int(pieces.size() / 4);
        if (SplitRoundedRect(&vertices[std::size_t(q) * 4], pxPerUnit, pieces))
            piecesOf[std::size_t(q)] = first;
    }
    EnsureIndices(quads + int(pieces.size() / 4));

    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);

    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    const GLsizeiptr own = GLsizeiptr(vertices.size() * sizeof(UiVertex));
    glBufferData(GL_ARRAY_BUFFER, own + GLsizeiptr(pieces.size() * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, own, vertices.data());
    if (!pieces.empty())
        glBufferSubData(GL_ARRAY_BUFFER, own, GLsizeiptr(pieces.size() * sizeof(UiVertex)),
                        pieces.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);

    const float pxPerUnitX = pxPerUnit.x, pxPerUnitY = pxPerUnit.y;
    const UiProgram* bound = nullptr;
    auto use = [&](const UiProgram* p) {
        if (!p || p == bound) return;
        glUseProgram(p->id);
        glUniform2f(p->uScale, 2.0f / size.x, 2.0f / size.y);
        glUniform1i(p->uTex, 0);
        bound = p;
    };
    auto draw = [&](int first, int count) {
        if (count <= 0) return;
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(first) * 6 * sizeof(GLuint)));
        ++g_lastDrawCalls;
    };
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
            const UiProgram* runProgram = ProgramFor(features);
            use(runProgram);
            // A quad cut in pieces is drawn in its place: its plain middle, then its rim.
            int from = first;
            for (int q = first; q < last; ++q) {
                const int piece = piecesOf[std::size_t(q)];
                if (piece < 0) continue;
                draw(from, q - from);
                use(ProgramFor(FeaturesOf(pieces[std::size_t(piece - quads) * 4])));
                draw(piece, 1);
                use(runProgram);
                draw(piece + 1, 4);
                from = q + 1;
            }
            draw(from, last - from);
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
