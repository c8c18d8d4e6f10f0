#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngIO.h"
#include "engine/render/GLInterface.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderCompiler.h"
#include "engine/render/TextureUpload.h"
#include "engine/render/Window.h"

namespace vx {

namespace {

static_assert(sizeof(Vertex) == 48, "the mesh VAO reads this layout");
static_assert(sizeof(SpriteVertex) == 36, "the sprite VAO reads this layout");

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A round glow with a soft edge: the default look of particles.
TexturePtr MakeSoftDot() {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture2D>(kSize, kSize, glm::vec4(1, 1, 1, 0));
    t->name = "SoftDot";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            t->SetPixel(x, y, glm::vec4(1, 1, 1, a * a * (3 - 2 * a)));
        }
    return t;
}

// Every triangle's three vertices share one normal (a faceted mesh): its light is the same
// worked out at the vertices or at each pixel.
bool HasFacetNormals(const Mesh& mesh) {
    const std::vector<Vertex>& v = mesh.vertices;
    const std::vector<std::uint32_t>& i = mesh.indices;
    if (i.empty()) return false;
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::vec3& n = v[i[t]].normal;
        if (v[i[t + 1]].normal != n || v[i[t + 2]].normal != n) return false;
    }
    return true;
}

int FogModeOf(const Material& m) {
    if (!RenderSettings::fog || !m.fog) return 0;
    switch (RenderSettings::fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

void SetFog(int paramsLoc, int colorLoc, const Material& m) {
    glUniform3f(paramsLoc, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
    // Added light fades out into fog instead of turning into fog-coloured light.
    const glm::vec3 c = m.mode == MaterialMode::Additive ? glm::vec3(0) : RenderSettings::fogColor;
    glUniform3f(colorLoc, c.r, c.g, c.b);
}

}  // namespace

std::unique_ptr<GLRenderer> GLRenderer::Create(Window& window, std::string* error) {
    std::unique_ptr<GLRenderer> r(new GLRenderer(window));
    if (!r->Init(error)) return nullptr;
    return r;
}

GLRenderer::GLRenderer(Window& window) : m_window(window) {}

bool GLRenderer::Init(std::string* error) {
    // Making the context loaded the driver; its code generator's loading is over.
    ShaderCompiler::LetGoOfCodeGenerator();
    if (!BuildPrograms(m_programs, error)) return false;
    glGenBuffers(1, &m_instanceBuffer);
    glGenBuffers(1, &m_spriteBuffer);
    glGenBuffers(1, &m_quadIndexBuffer);
    glGenVertexArrays(1, &m_spriteVao);
    glBindVertexArray(m_spriteVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    for (unsigned a : {kAttribPosition, kAttribUv, kAttribColor}) glEnableVertexAttribArray(a);
    glGenVertexArrays(1, &m_gradientVao);  // a core context draws nothing without a VAO
    glBindVertexArray(0);

    m_white = std::make_shared<Texture2D>(1, 1, glm::vec4(1));
    m_white->filter = Texture2D::Filter::Nearest;
    m_softDot = MakeSoftDot();
    m_defaultMaterial.name = "Default";
    m_particleMaterial.name = "DefaultParticle";
    m_particleMaterial.texture = m_softDot;
    m_trailMaterial.name = "DefaultTrail";
    SetDrawing(true);
    return true;
}

GLRenderer::~GLRenderer() {
    SetDrawing(false);
    if (!m_window.IsOpen()) return;  // the context and everything in it are already gone
    FreeReleased();
    DestroyPrograms(m_programs);
    const GLuint buffers[] = {m_instanceBuffer, m_spriteBuffer, m_quadIndexBuffer};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {m_spriteVao, m_gradientVao};
    glDeleteVertexArrays(2, arrays);
    for (LayerTarget* layer : {&m_glowLayer, &m_softLayer}) {
        if (layer->framebuffer) glDeleteFramebuffers(1, &layer->framebuffer);
        if (layer->texture) glDeleteTextures(1, &layer->texture);
        if (layer->depth) glDeleteRenderbuffers(1, &layer->depth);
    }
}

void GLRenderer::FreeReleased() {
    for (unsigned n : GpuResources::TakeTextures()) glDeleteTextures(1, &n);
    for (unsigned n : GpuResources::TakeBuffers()) glDeleteBuffers(1, &n);
    for (unsigned n : GpuResources::TakeVertexArrays()) glDeleteVertexArrays(1, &n);
}

void GLRenderer::Render() {
    if (!m_window.IsOpen()) return;
    DrawFrame();
    m_drawnNotPresented = true;
    if (!m_captures.empty()) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels = ReadBack(w, h);
        auto captures = std::move(m_captures);
        m_captures.clear();
        // The last one takes the frame itself: a copy is a full frame of memory.
        for (std::size_t i = 0; i < captures.size(); ++i)
            captures[i](w, h, i + 1 == captures.size() ? std::move(pixels) : pixels);
    }
}

void GLRenderer::EndFrame() {
    // Presenting after the end-of-frame sequences lets them read the finished frame.
    if (!m_drawnNotPresented) return;
    m_window.Swap();
    m_drawnNotPresented = false;
}

std::vector<std::uint8_t> GLRenderer::ReadPixels(int* width, int* height) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> out;
    if (m_window.IsOpen()) {
        if (!m_drawnNotPresented) {
            DrawFrame();
            m_drawnNotPresented = true;
        }
        out = ReadBack(w, h);
    }
    if (width) *width = w;
    if (height) *height = h;
    return out;
}

bool GLRenderer::RequestScreenshot(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no file name for the screenshot";
        return false;
    }
    m_captures.push_back([path](int w, int h, const std::vector<std::uint8_t>& rgba) {
        if (WritePng(path, w, h, rgba.data())) Log::Info("Screenshot written to " + path);
    });
    return true;
}

bool GLRenderer::RequestCapture(CaptureCallback callback, std::string* error) {
    if (!callback) {
        if (error) *error = "no capture callback";
        return false;
    }
    m_captures.push_back(std::move(callback));
    return true;
}

std::vector<std::uint8_t> GLRenderer::ReadBack(int& width, int& height) {
    width = m_window.DrawableWidth();
    height = m_window.DrawableHeight();
    std::vector<std::uint8_t> px(std::size_t(width) * std::size_t(height) * 4);
    if (px.empty()) return px;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // The window is opaque; blending leaves partial alpha behind that would make a PNG see-through.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

void GLRenderer::DrawFrame() {
    FreeReleased();
    MeshRenderer::SetRenderedFrame(Time::FrameCount());
    const int w = m_window.DrawableWidth(), h = m_window.DrawableHeight();

    // The interface pass may leave any state behind: start every frame from a known one.
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
    glCullFace(GL_BACK);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    WarmUp(w, h);
    m_stats = {};  // the frame's own draws only
    const std::vector<Camera*> cameras = Camera::AllEnabled();
    if (cameras.empty()) {
        // Interface-only frames still get a clean slate.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* cam : cameras) DrawCamera(*cam, w, h);
    m_stats.cameras = int(cameras.size());

    // The interface starts from plain alpha blending over the whole drawable.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    DrawInterfacePasses(w, h);
    // Found now, prepared from the next frame on: a scene's first frame is not held up by it.
    m_warmUp.Gather(InterfacePictureKinds());
    ShaderCompiler::ReleaseWhenIdle();
    ShaderCompiler::WatchCodeGenerator();

    // One report is enough to find the first bad call; a flood every frame helps nobody.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR && !m_reportedGLError) {
        m_reportedGLError = true;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(err));
        Log::Error(std::string("Renderer: GL error ") + code +
                   " during a frame; later ones are not reported");
    }
}

// The camera's values (DrawCamera) into a program that does not hold them yet.
void GLRenderer::SetFrameUniforms(MeshProgram& p) {
    if (p.frameStamp == m_frameStamp) return;
    p.frameStamp = m_frameStamp;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &m_viewProj[0][0]);
    glUniform3fv(p.cameraPos, 1, &m_cameraPos[0]);
    glUniform3fv(p.cameraForward, 1, &m_cameraForward[0]);
    glUniform3fv(p.cameraRight, 1, &m_cameraRight[0]);
    glUniform3fv(p.cameraUp, 1, &m_cameraUp[0]);
    glUniform1i(p.tex, 0);
    glUniform3fv(p.ambientSky, 1, &m_ambient[0][0]);
    glUniform3fv(p.ambientEquator, 1, &m_ambient[1][0]);
    glUniform3fv(p.ambientGround, 1, &m_ambient[2][0]);
    glUniform3fv(p.lightDir, 2, &m_lightDirs[0][0]);
    glUniform3fv(p.lightColor, 2, &m_lightColors[0][0]);
}

void GLRenderer::SetFrameUniforms(SpriteProgram& p) {
    if (p.frameStamp == m_frameStamp) return;
    p.frameStamp = m_frameStamp;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &m_viewProj[0][0]);
    glUniform3fv(p.cameraPos, 1, &m_cameraPos[0]);
    glUniform3fv(p.cameraForward, 1, &m_cameraForward[0]);
    glUniform1i(p.tex, 0);
}

void GLRenderer::SetCameraValues(const Camera& cam) {
    ++m_frameStamp;
    m_view = cam.WorldToCameraMatrix();
    m_viewProj = cam.ProjectionMatrix() * m_view;
    const Transform& t = cam.transform();
    m_cameraPos = t.Position();
    m_cameraRight = t.Rotation() * glm::vec3(1, 0, 0);
    m_cameraUp = t.Rotation() * glm::vec3(0, 1, 0);
    m_cameraForward = t.Rotation() * glm::vec3(0, 0, 1);
    const bool flat = RenderSettings::ambientMode == AmbientMode::Flat;
    m_ambient[0] = flat ? RenderSettings::ambientLight : RenderSettings::ambientSkyColor;
    m_ambient[1] = flat ? RenderSettings::ambientLight : RenderSettings::ambientEquatorColor;
    m_ambient[2] = flat ? RenderSettings::ambientLight : RenderSettings::ambientGroundColor;
    m_lightDirs[0] = m_lightDirs[1] = glm::vec3(0, 0, 1);
    m_lightColors[0] = m_lightColors[1] = glm::vec3(0);
    const std::vector<const Light*> lights = Light::Active();
    for (std::size_t i = 0; i < lights.size() && i < 2; ++i) {
        m_lightDirs[i] = glm::normalize(lights[i]->Direction());
        m_lightColors[i] = lights[i]->color * std::max(lights[i]->intensity, 0.0f);
    }
}

void GLRenderer::DrawCamera(const Camera& cam, int width, int height) {
    const glm::vec4 r = cam.PixelRect();
    const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    const int vw = std::max(1, std::min(int(std::lround(r.z)), width - x));
    const int vh = std::max(1, std::min(int(std::lround(r.w)), height - y));
    m_queue.Build(cam, m_defaultMaterial, m_particleMaterial, m_trailMaterial, Time::FrameCount());
    m_stats.visibleRenderers += m_queue.visibleRenderers;
    m_stats.culledRenderers += m_queue.culledRenderers;
    m_stats.particles += m_queue.particles;

    SetCameraValues(cam);  // taken by each program at its first draw for this camera

    if (!m_queue.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_queue.instances.size() * sizeof(InstanceData)),
                     m_queue.instances.data(), GL_STREAM_DRAW);
    }
    if (!m_queue.spriteVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_spriteBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     GLsizeiptr(m_queue.spriteVertices.size() * sizeof(SpriteVertex)),
                     m_queue.spriteVertices.data(), GL_STREAM_DRAW);
        EnsureQuadIndices(m_queue.maxQuads);
    }

    // The layer first, then the view's clear: a software driver hands a target's commands to
    // its threads whenever another target is bound, and a clear alone would be a pass of its own
    // over the whole view.
    const bool gradient = cam.clearFlags == CameraClear::Gradient;
    if (!m_queue.layer.empty()) DrawLayer(vw, vh, gradient ? &cam : nullptr);
    // The first run of soft-layer sprites is drawn into its layer now as well, and only laid over
    // the view at its place in the blended order: drawn there, its target switch and the read of
    // a layer just drawn would each cut the view's pass once more for the driver.
    const std::vector<BlendedDraw>& blended = m_queue.blended;
    auto soft = [&](std::size_t i) {
        return blended[i].isSprite &&
               DrawsInSoftLayer(m_queue.sprites[std::size_t(blended[i].index)]);
    };
    std::size_t earlyFirst = 0;
    while (earlyFirst < blended.size() && !soft(earlyFirst)) ++earlyFirst;
    std::size_t earlyEnd = earlyFirst;
    while (earlyEnd < blended.size() && soft(earlyEnd)) ++earlyEnd;
    if (earlyFirst < earlyEnd) DrawSoftLayer(earlyFirst, earlyEnd, x, y, vw, vh, SoftPart::Layer);
    glViewport(x, y, vw, vh);
    glScissor(x, y, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClear::SolidColor: {
            const glm::vec4 c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case CameraClear::Gradient:
            // The background is drawn below: the gradient, or the layer holding it.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    // The layer as background is copied in behind the opaque pass: reading a texture the frame
    // just drew into makes a software driver finish all it holds first, and by then its threads
    // have had the opaque pass's submission to catch up with the frame before.
    const bool layerBackground = gradient && !m_queue.layer.empty();
    if (gradient && !layerBackground) DrawGradient(cam);

    // Under a gradient with a layer, the opaque things mark their pixels in the stencil: the
    // layer's light is added over those behind the nearest glow, never over the background.
    const bool markOpaque = gradient && !m_queue.layer.empty() && !m_queue.behindLayer.empty();
    if (markOpaque) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const MeshProgram* current = nullptr;
    for (int i : m_queue.opaque) DrawBatch(m_queue.batches[std::size_t(i)], current);
    // A software driver's threads start on the frame only once it is handed to them: handing over
    // the background and the opaque pass here lets them fill those while the blended part is
    // still being submitted, instead of idling until the present (the same commands, in order).
    if (!m_queue.opaque.empty()) glFlush();
    if (layerBackground) {
        if (markOpaque) glDisable(GL_STENCIL_TEST);  // the background marks nothing
        DrawBackground();
        if (markOpaque) glEnable(GL_STENCIL_TEST);
    }
    if (markOpaque) {
        AddLayerBehind(cam, x, y, vw, vh);
        glDisable(GL_STENCIL_TEST);
    } else if (!gradient && !m_queue.layer.empty()) {
        AddLayer(cam);
    }
    current = nullptr;  // the passes above bound programs of their own
    for (std::size_t i = 0; i < blended.size();) {
        const BlendedDraw& d = blended[i];
        if (soft(i)) {
            // A run of neighbours in the order shares one layer and one composite.
            std::size_t end = i + 1;
            while (end < blended.size() && soft(end)) ++end;
            DrawSoftLayer(i, end, x, y, vw, vh,
                          i == earlyFirst ? SoftPart::Composite : SoftPart::Both);
            i = end;
            current = nullptr;
            continue;
        }
        if (d.isSprite) {
            DrawSprite(m_queue.sprites[std::size_t(d.index)]);
            current = nullptr;
        } else {
            DrawBatch(m_queue.batches[std::size_t(d.index)], current);
        }
        ++i;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Binds a layer: a texture 1/divisor of the viewport's size each way, made or resized on first
// use, with the viewport set to it. Returns the framebuffer that was bound before.
unsigned GLRenderer::BindLayer(LayerTarget& layer, int divisor, bool depth, int width, int height) {
    const int lw = std::max(1, (width + divisor - 1) / divisor);
    const int lh = std::max(1, (height + divisor - 1) / divisor);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!layer.framebuffer) {
        glGenFramebuffers(1, &layer.framebuffer);
        glGenTextures(1, &layer.texture);
        if (depth) glGenRenderbuffers(1, &layer.depth);
    }
    if (lw != layer.width || lh != layer.height) {
        glBindTexture(GL_TEXTURE_2D, layer.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture,
                               0);
        if (layer.depth) {
            // The window's own depth format (Window asks for 24 bits and a stencil), which a
            // copy of its depth into this one needs.
            glBindRenderbuffer(GL_RENDERBUFFER, layer.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, lw, lh);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      layer.depth);
        }
        layer.width = lw;
        layer.height = lh;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glViewport(0, 0, lw, lh);
    return unsigned(target);
}

bool GLRenderer::DrawsInSoftLayer(const SpriteDraw& d) {
    const MaterialMode mode = d.material->mode;
    return d.material->lowResolution && !d.strip &&
           (mode == MaterialMode::Transparent || mode == MaterialMode::TransparentUnlit);
}

// Large soft particles that overlap many times over cost screens of blended fill. They are drawn
// into the soft layer at a third of the view's size each way instead (a ninth of the fill), over
// the opaque things' depth drawn again at that size, so what stands in front still hides them.
// The layer keeps premultiplied colour and coverage (colour by the usual blend, coverage by
// "one minus what is left"), so one composite over the frame gives what the sprites would have
// given drawn there one by one, only softer. Only the screen rectangle the sprites cover is
// cleared, given depth and composited.
void GLRenderer::DrawSoftLayer(std::size_t first, std::size_t end, int x, int y, int width,
                               int height, SoftPart part) {
    const int d = kSoftLayerDivisor;
    // The sprites' rectangle in layer pixels, one pixel wider for the filtered edge. Beside it,
    // by bands of layer rows, the columns the sprites reach in each (with the same edge): the
    // composite covers only those, as a spread-out cloud leaves much of its rectangle clear.
    const int lw = std::max(1, (width + d - 1) / d), lh = std::max(1, (height + d - 1) / d);
    const int bands = (lh + kSoftBandRows - 1) / kSoftBandRows;
    std::vector<std::pair<int, int>>& reach = m_softBandReach;
    reach.assign(std::size_t(bands), {lw, 0});
    float x0 = float(lw), y0 = float(lh), x1 = 0, y1 = 0;
    bool whole = false;
    for (std::size_t i = first; i < end && !whole; ++i) {
        const SpriteDraw& s = m_queue.sprites[std::size_t(m_queue.blended[i].index)];
        for (int q = s.firstVertex; q + 3 < s.firstVertex + s.vertexCount && !whole; q += 4) {
            float qx0 = float(lw), qy0 = float(lh), qx1 = 0, qy1 = 0;
            for (int v = q; v < q + 4; ++v) {
                const glm::vec3& p = m_queue.spriteVertices[std::size_t(v)].position;
                const glm::vec4 c = m_viewProj * glm::vec4(p, 1);
                if (c.w <= 1e-6f) {
                    whole = true;  // reaches behind the camera: no bounded rectangle
                    break;
                }
                const float px = (c.x / c.w * 0.5f + 0.5f) * float(lw);
                const float py = (c.y / c.w * 0.5f + 0.5f) * float(lh);
                qx0 = std::min(qx0, px), qy0 = std::min(qy0, py);
                qx1 = std::max(qx1, px), qy1 = std::max(qy1, py);
            }
            if (whole) break;
            x0 = std::min(x0, qx0), y0 = std::min(y0, qy0);
            x1 = std::max(x1, qx1), y1 = std::max(y1, qy1);
            const int cx0 = std::max(0, int(std::floor(qx0)) - 1);
            const int cx1 = std::min(lw, int(std::ceil(qx1)) + 1);
            const int cy0 = std::max(0, int(std::floor(qy0)) - 1);
            const int cy1 = std::min(lh, int(std::ceil(qy1)) + 1);
            if (cx0 >= cx1 || cy0 >= cy1) continue;
            for (int b = cy0 / kSoftBandRows; b <= (cy1 - 1) / kSoftBandRows; ++b) {
                auto& r = reach[std::size_t(b)];
                r = {std::min(r.first, cx0), std::max(r.second, cx1)};
            }
        }
    }
    // The sprites' own layer pixels [ox0, ox1) x [oy0, oy1), and the rectangle cleared around
    // them: one pixel wider each way for the filtered edge, within the layer.
    int ox0 = 0, oy0 = 0, ox1 = lw, oy1 = lh;
    if (!whole) {
        ox0 = std::max(0, int(std::floor(x0))), oy0 = std::max(0, int(std::floor(y0)));
        ox1 = std::min(lw, int(std::ceil(x1))), oy1 = std::min(lh, int(std::ceil(y1)));
        if (ox0 >= ox1 || oy0 >= oy1) return;  // all off screen
    }
    const int rx0 = std::max(0, ox0 - 1), ry0 = std::max(0, oy0 - 1);
    const int rx1 = std::min(lw, ox1 + 1), ry1 = std::min(lh, oy1 + 1);

    if (part != SoftPart::Composite) {
        const unsigned target = BindLayer(m_softLayer, d, true, width, height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(rx0, ry0, rx1 - rx0, ry1 - ry0);
        glClearColor(0, 0, 0, 0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The scene's depth at the layer's size, where the sprites are.
        DrawOpaqueDepth(whole ? glm::vec4(-1, -1, 1, 1)
                              : glm::vec4(float(rx0) / float(lw), float(ry0) / float(lh),
                                          float(rx1) / float(lw), float(ry1) / float(lh)) *
                                        2.0f -
                                    1.0f);
        for (std::size_t i = first; i < end; ++i)
            DrawSprite(m_queue.sprites[std::size_t(m_queue.blended[i].index)], true);

        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(x, y, width, height);
        glScissor(x, y, width, height);
    }
    if (part == SoftPart::Layer) return;
    // Back to view pixels: the sprites' own layer pixels.
    auto toView = [&](int l, int size, int layerSize) {
        return int(std::lround(double(l) * double(size) / double(layerSize)));
    };
    const int sx0 = toView(ox0, width, lw), sy0 = toView(oy0, height, lh);
    const int sx1 = toView(ox1, width, lw), sy1 = toView(oy1, height, lh);
    if (whole) {
        glScissor(x, y, width, height);
        CompositeSoftLayer();
        ++m_stats.drawCalls;
    } else {
        // Within that rectangle, band by band (neighbours reaching the same columns together):
        // outside every sprite's columns, with their filtered edge, the layer is clear and the
        // composite would leave the frame as it is.
        for (int b = 0; b < bands;) {
            const auto r = reach[std::size_t(b)];
            int next = b + 1;
            while (next < bands && reach[std::size_t(next)] == r) ++next;
            const int vx0 = std::max(sx0, toView(r.first, width, lw));
            const int vx1 = std::min(sx1, toView(r.second, width, lw));
            const int vy0 = std::max(sy0, toView(b * kSoftBandRows, height, lh));
            const int vy1 = std::min(sy1, toView(std::min(lh, next * kSoftBandRows), height, lh));
            b = next;
            if (vx0 >= vx1 || vy0 >= vy1) continue;
            glScissor(x + vx0, y + vy0, vx1 - vx0, vy1 - vy0);
            CompositeSoftLayer();
            ++m_stats.drawCalls;
        }
    }
    glEnable(GL_DEPTH_TEST);
    glScissor(x, y, width, height);
}

// Lays the soft layer's premultiplied colour over the viewport (under the scissor set).
void GLRenderer::CompositeSoftLayer() {
    glUseProgram(m_programs.layer.id);
    glUniform1i(m_programs.layer.tex, 0);
    glUniform1f(m_programs.layer.depth, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_softLayer.texture);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_gradientVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The soft layer's states (GLWarmUp.h): the depth pass, a sprite drawn into the layer, and the
// composite. These cover the first pixel: the layer's is cleared first, a depth draw of nothing
// leaves it clear, and a clear layer laid over the frame leaves it as it was.
void GLRenderer::PrepareSoftLayer(const SpriteDraw& draw, int width, int height) {
    const unsigned target = BindLayer(m_softLayer, kSoftLayerDivisor, true, width, height);
    glScissor(0, 0, 1, 1);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::string error;
    if (MeshProgram* depth = DepthOnlyProgramFor(m_programs, false, &error)) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(depth->id);
        glBindVertexArray(m_gradientVao);  // no vertex attributes: one point-sized triangle
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        ReportProgramError(error);
    }
    DrawSprite(draw, true);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(0, 0, width, height);
    CompositeSoftLayer();
    glScissor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws the layer's batches into the layer (a thirty-sixth of the fill). Only added light goes
// there, so it starts black and transparent.
void GLRenderer::DrawLayer(int width, int height, const Camera* gradientUnder) {
    const unsigned target = BindLayer(width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    if (gradientUnder) {
        // The background's gradient goes under the glows: the layer is then the whole
        // background, copied to the view in one pass (DrawBackground).
        DrawGradient(*gradientUnder);
    } else {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const MeshProgram* current = nullptr;
    for (int i : m_queue.layer) DrawBatch(m_queue.batches[std::size_t(i)], current);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
}

// Prepares what the scene holds but has not drawn yet (GLWarmUp.h), items for at most a few
// milliseconds a frame (an item that builds a shader may take longer alone): each is drawn with
// a zero instance or zero quad under an empty scissor, which sets up its shader state and its
// texture and covers no pixel, in the same GL state as its real draw. The rasterizer finishes
// part of that work only when it flushes, so each item is finished before the time is read.
void GLRenderer::WarmUp(int width, int height) {
    if (m_warmUp.Empty()) return;
    constexpr double kBudgetMs = 4;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const InstanceData zero{glm::mat4(0), glm::vec4(0)};
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof zero, &zero, GL_STREAM_DRAW);
    const SpriteVertex quad[4] = {};
    glBindBuffer(GL_ARRAY_BUFFER, m_spriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    EnsureQuadIndices(1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const MeshProgram* current = nullptr;
    while (!m_warmUp.Empty() &&
           std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kBudgetMs) {
        const WarmUpItem item = m_warmUp.Take();
        switch (item.kind) {
            case WarmUpItem::Kind::Mesh: {
                const Material& m = item.material ? *item.material : m_defaultMaterial;
                const MeshBatch batch{item.mesh.get(), &m, 0, 1};
                if (m.mode == MaterialMode::Additive && m.lowResolution) {
                    const unsigned target = BindLayer(width, height);
                    glDisable(GL_DEPTH_TEST);
                    DrawBatch(batch, current);
                    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
                    glEnable(GL_DEPTH_TEST);
                } else {
                    DrawBatch(batch, current);
                }
                break;
            }
            case WarmUpItem::Kind::Particles: {
                const SpriteDraw draw{item.material ? item.material.get() : &m_particleMaterial,
                                      0, 4, false};
                if (DrawsInSoftLayer(draw))
                    PrepareSoftLayer(draw, width, height);
                else
                    DrawSprite(draw);
                current = nullptr;
                break;
            }
            case WarmUpItem::Kind::Trail:
                DrawSprite({item.material ? item.material.get() : &m_trailMaterial, 0, 4, true});
                current = nullptr;
                break;
            case WarmUpItem::Kind::Passes:
                WarmUpPasses(width, height);
                current = nullptr;
                break;
            case WarmUpItem::Kind::Picture:
                PrepareInterfacePicture(item.picture);
                glEnable(GL_SCISSOR_TEST);
                glScissor(0, 0, 0, 0);
                glEnable(GL_DEPTH_TEST);
                current = nullptr;
                break;
        }
        glFinish();
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// The two full-screen passes, in their draw states: the sky gradient and the glow layer's add.
void GLRenderer::WarmUpPasses(int width, int height) {
    // The gradient, and the background copy behind the opaque pass (DrawBackground's state).
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_gradientVao);
    glUseProgram(m_programs.gradient.id);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(BindLayer(width, height)));
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_glowLayer.texture);
    glUseProgram(m_programs.layer.id);
    glUniform1i(m_programs.layer.tex, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // The layer's add, and its light over marked opaque pixels (AddLayer, AddLayerBehind).
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(m_programs.layerLight.id);
    glUniform1i(m_programs.layerLight.tex, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
}

// Adds the layer over the viewport at the depth of its nearest glow: whatever opaque stands in
// front of that keeps the glow off, as each glow's own depth test did.
void GLRenderer::AddLayer(const Camera& cam) {
    const glm::vec4 clip = cam.ProjectionMatrix() * glm::vec4(0, 0, m_queue.layerDepth, 1);
    const float depth = std::clamp(std::abs(clip.w) < 1e-12f ? 1.0f : clip.z / clip.w, -1.0f, 1.0f);
    glUseProgram(m_programs.layer.id);
    glUniform1i(m_programs.layer.tex, 0);
    glUniform1f(m_programs.layer.depth, depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_glowLayer.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_gradientVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++m_stats.drawCalls;
}

// Under a gradient the layer holds the background with the glows' light on it. Opaque things
// behind the nearest glow get that light too: the layer less the gradient, added over their
// screen rectangles (merged where they overlap), on their own pixels only (the stencil marks
// them), in front of the nearest glow's depth as AddLayer does.
void GLRenderer::AddLayerBehind(const Camera& cam, int x, int y, int width, int height) {
    struct Rect {
        int x0, y0, x1, y1;
    };
    std::vector<Rect> rects;
    for (const BoundingSphere& b : m_queue.behindLayer) {
        Rect r{x + width, y + height, x, y};
        bool whole = false;
        for (int corner = 0; corner < 8 && !whole; ++corner) {
            const glm::vec3 offset((corner & 1) ? b.radius : -b.radius,
                                   (corner & 2) ? b.radius : -b.radius,
                                   (corner & 4) ? b.radius : -b.radius);
            const glm::vec4 c = m_viewProj * glm::vec4(b.center + offset, 1);
            if (c.w <= 1e-6f) {
                whole = true;  // reaches behind the camera: no bounded rectangle
                break;
            }
            const float px = float(x) + (c.x / c.w * 0.5f + 0.5f) * float(width);
            const float py = float(y) + (c.y / c.w * 0.5f + 0.5f) * float(height);
            r.x0 = std::min(r.x0, int(std::floor(px)));
            r.y0 = std::min(r.y0, int(std::floor(py)));
            r.x1 = std::max(r.x1, int(std::ceil(px)));
            r.y1 = std::max(r.y1, int(std::ceil(py)));
        }
        if (whole) r = {x, y, x + width, y + height};
        r = {std::max(r.x0, x), std::max(r.y0, y), std::min(r.x1, x + width),
             std::min(r.y1, y + height)};
        if (r.x0 < r.x1 && r.y0 < r.y1) rects.push_back(r);
    }
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (overlap(rects[i], rects[j])) {
                    Rect& a = rects[i];
                    const Rect& b = rects[j];
                    a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                         std::max(a.y1, b.y1)};
                    rects.erase(rects.begin() + long(j));
                    merged = true;
                }
    }
    if (rects.empty()) return;

    const glm::vec4 clip = cam.ProjectionMatrix() * glm::vec4(0, 0, m_queue.layerDepth, 1);
    const float depth = std::clamp(std::abs(clip.w) < 1e-12f ? 1.0f : clip.z / clip.w, -1.0f, 1.0f);
    const LayerLightProgram& p = m_programs.layerLight;
    glUseProgram(p.id);
    glUniform1i(p.tex, 0);
    glUniform1f(p.depth, depth);
    glUniform4fv(p.bottom, 1, &cam.backgroundColor[0]);
    glUniform4fv(p.top, 1, &cam.backgroundTopColor[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_glowLayer.texture);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_gradientVao);
    for (const Rect& r : rects) {
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glScissor(x, y, width, height);
}

// The gradient over the whole viewport, no depth test, nothing blended.
void GLRenderer::DrawGradient(const Camera& cam) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_programs.gradient.id);
    glUniform4fv(m_programs.gradient.bottom, 1, &cam.backgroundColor[0]);
    glUniform4fv(m_programs.gradient.top, 1, &cam.backgroundTopColor[0]);
    glBindVertexArray(m_gradientVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
}

// A gradient camera's background when it has a layer: the layer (gradient and glows) copied at
// the far plane, after the opaque pass, onto every pixel it left empty; depth untouched.
void GLRenderer::DrawBackground() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_programs.layer.id);
    glUniform1i(m_programs.layer.tex, 0);
    glUniform1f(m_programs.layer.depth, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_glowLayer.texture);
    glBindVertexArray(m_gradientVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
}

void GLRenderer::ApplyMaterialState(const Material& m) {
    if (m.mode == MaterialMode::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
    } else if (m.IsBlended()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (m.doubleSided || m.billboard)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

unsigned GLRenderer::TextureOf(const Material& m) {
    Texture2D& t = m.texture ? *m.texture : *m_white;
    if (t.glName == 0 || t.glRevision != t.Revision() || t.glContext != GpuResources::ContextId()) {
        ++m_stats.textureUploads;
        m_stats.texturePixelsUploaded += (long long)t.Width() * t.Height();
    }
    return UploadTexture(t);
}

bool GLRenderer::UploadMesh(Mesh& mesh) {
    if (mesh.VerticesReleased()) {
        // Its vertices live only in the buffers they were uploaded to, in that context.
        if (!mesh.glVertexArray || mesh.glContext != GpuResources::ContextId()) return false;
        glBindVertexArray(mesh.glVertexArray);
        return true;
    }
    if (mesh.glContext != GpuResources::ContextId()) {
        mesh.glVertexArray = mesh.glVertexBuffer = mesh.glIndexBuffer = 0;
        mesh.glRevision = 0;
        mesh.glContext = GpuResources::ContextId();
    }
    if (!mesh.glVertexArray) {
        glGenVertexArrays(1, &mesh.glVertexArray);
        glGenBuffers(1, &mesh.glVertexBuffer);
        glGenBuffers(1, &mesh.glIndexBuffer);
        glBindVertexArray(mesh.glVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.glVertexBuffer);
        const GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, position)));
        glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, normal)));
        glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, uv)));
        glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, color)));
        for (unsigned a = kAttribPosition; a <= kAttribColor; ++a) glEnableVertexAttribArray(a);
        for (unsigned a = kAttribModel; a <= kAttribInstanceColor; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.glIndexBuffer);
    } else {
        glBindVertexArray(mesh.glVertexArray);
    }
    if (mesh.glRevision != mesh.Revision()) {
        glBindBuffer(GL_ARRAY_BUFFER, mesh.glVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        mesh.glRevision = mesh.Revision();
        mesh.glFacetNormals = HasFacetNormals(mesh);
        if (mesh.releaseVerticesAfterUpload) mesh.ReleaseVertices();
    }
    return true;
}

void GLRenderer::DrawBatch(const MeshBatch& batch, const MeshProgram*& current) {
    const Material& m = *batch.material;
    if (!UploadMesh(*batch.mesh)) return;
    const bool rim = m.IsBlended() && m.rimPower > 0.0f;
    // Culled, so every pixel is of a front face, whose normal its vertices hold as it is.
    const bool vertexLight = m.IsLit() && batch.mesh->glFacetNormals && !m.doubleSided &&
                             !m.billboard && !rim;
    const MeshVariant variant{m.IsLit(), m.billboard, m.texture != nullptr, rim, FogModeOf(m),
                              vertexLight};
    std::string error;
    MeshProgram* found = MeshProgramFor(m_programs, variant, &error);
    if (!found) {
        ReportProgramError(error);
        return;
    }
    MeshProgram& p = *found;
    if (current != &p) {
        glUseProgram(p.id);
        SetFrameUniforms(p);
        current = &p;
    }
    ApplyMaterialState(m);
    glUniform4fv(p.color, 1, &m.color[0]);
    glUniform3fv(p.emission, 1, &m.emission[0]);
    glUniform1f(p.rimPower, m.rimPower);
    SetFog(p.fogParams, p.fogColor, m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(m));

    DrawInstances(batch);
    ++m_stats.drawCalls;
    m_stats.triangles += (long long)batch.mesh->TriangleCount() * batch.instanceCount;
    if (batch.instanceCount > 1) ++m_stats.instancedBatches;
}

void GLRenderer::DrawInstances(const MeshBatch& batch) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const std::size_t base = std::size_t(batch.firstInstance) * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (unsigned c = 0; c < 4; ++c)
        glVertexAttribPointer(kAttribModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kAttribInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.mesh->indices.size()), GL_UNSIGNED_INT,
                            nullptr, batch.instanceCount);
}

// Whether any instance of the batch may reach into `ndc` (x0, y0, x1, y1 of the view in -1..1):
// the corners of the cube around each instance's bounds, projected; one at or behind the camera's
// plane keeps it.
bool GLRenderer::ReachesInto(const MeshBatch& batch, const glm::vec4& ndc) const {
    const BoundingSphere& b = batch.mesh->Bounds();
    for (int k = 0; k < batch.instanceCount; ++k) {
        const glm::mat4& model = m_queue.instances[std::size_t(batch.firstInstance + k)].model;
        const glm::vec3 c(model * glm::vec4(b.center, 1));
        const float r = b.radius * std::max({glm::length(glm::vec3(model[0])),
                                             glm::length(glm::vec3(model[1])),
                                             glm::length(glm::vec3(model[2]))});
        glm::vec2 low(1e30f), high(-1e30f);
        bool behind = false;
        for (int corner = 0; corner < 8 && !behind; ++corner) {
            const glm::vec3 p = c + r * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                  corner & 4 ? 1 : -1);
            const glm::vec4 q = m_viewProj * glm::vec4(p, 1);
            if (q.w <= 1e-6f) behind = true;
            low = glm::min(low, glm::vec2(q) / q.w);
            high = glm::max(high, glm::vec2(q) / q.w);
        }
        if (behind || (high.x >= ndc.x && low.x <= ndc.z && high.y >= ndc.y && low.y <= ndc.w))
            return true;
    }
    return false;
}

// The opaque pass again, depth only, into the bound target (the soft layer): the same depth the
// view holds, at the target's size, without reading the view's depth back (which would make the
// rasterizer finish the frame so far first, and convert the whole depth buffer). Only `ndc`, the
// part of the view under the target's scissor, is needed: batches wholly outside it are left out.
void GLRenderer::DrawOpaqueDepth(const glm::vec4& ndc) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const MeshProgram* current = nullptr;
    for (int i : m_queue.opaque) {
        const MeshBatch& batch = m_queue.batches[std::size_t(i)];
        const Material& m = *batch.material;
        if (!ReachesInto(batch, ndc)) continue;
        std::string error;
        MeshProgram* p = DepthOnlyProgramFor(m_programs, m.billboard, &error);
        if (!p) {
            ReportProgramError(error);
            break;
        }
        if (current != p) {
            glUseProgram(p->id);
            SetFrameUniforms(*p);
            current = p;
        }
        if (m.doubleSided || m.billboard)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (UploadMesh(*batch.mesh)) DrawInstances(batch);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// A variant that does not build leaves its draws out; saying so once is enough.
void GLRenderer::ReportProgramError(const std::string& error) {
    if (m_reportedProgramError) return;
    m_reportedProgramError = true;
    Log::Error("Renderer: a shader variant does not build, its draws are left out: " + error);
}

void GLRenderer::EnsureQuadIndices(int quads) {
    if (quads <= m_quadIndexCapacity) return;
    m_quadIndexCapacity = std::max({quads, m_quadIndexCapacity * 2, 256});
    std::vector<std::uint32_t> idx;
    idx.reserve(std::size_t(m_quadIndexCapacity) * 6);
    for (std::uint32_t q = 0; q < std::uint32_t(m_quadIndexCapacity); ++q) {
        const std::uint32_t b = q * 4;
        idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    glBindVertexArray(m_spriteVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
}

// premultiplied: into the soft layer, whose alpha keeps the coverage (DrawSoftLayer).
void GLRenderer::DrawSprite(const SpriteDraw& d, bool premultiplied) {
    const Material& m = *d.material;
    std::string error;
    SpriteProgram* found = SpriteProgramFor(m_programs, FogModeOf(m), &error);
    if (!found) {
        ReportProgramError(error);
        return;
    }
    SpriteProgram& p = *found;
    glUseProgram(p.id);
    SetFrameUniforms(p);
    ApplyMaterialState(m);
    if (premultiplied)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!m.IsBlended()) glDepthMask(GL_FALSE);  // sprites never hide what is drawn after them
    glDisable(GL_CULL_FACE);                    // a ribbon shows whichever side faces the camera
    glUniform4fv(p.color, 1, &m.color[0]);
    SetFog(p.fogParams, p.fogColor, m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(m));

    glBindVertexArray(m_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_spriteBuffer);
    const std::size_t base = std::size_t(d.firstVertex) * sizeof(SpriteVertex);
    const GLsizei stride = sizeof(SpriteVertex);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(SpriteVertex, position)));
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(SpriteVertex, color)));
    if (d.strip) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, d.vertexCount);
        m_stats.triangles += d.vertexCount - 2;
    } else {
        glDrawElements(GL_TRIANGLES, d.vertexCount / 4 * 6, GL_UNSIGNED_INT, nullptr);
        m_stats.triangles += d.vertexCount / 2;
    }
    ++m_stats.drawCalls;
}

}  // namespace vx
