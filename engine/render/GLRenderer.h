#pragma once
// The OpenGL ES 3 renderer behind Renderer::Create. Internal: game code uses Renderer.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/GLPrograms.h"
#include "engine/render/GLWarmUp.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

namespace vx {

class Camera;
class Window;

class GLRenderer final : public Renderer {
public:
    // Null (with the reason) if the shaders do not build on this context.
    static std::unique_ptr<GLRenderer> Create(Window& window, std::string* error);
    ~GLRenderer() override;

    std::vector<std::uint8_t> ReadPixels(int* width, int* height) override;
    bool RequestScreenshot(const std::string& path, std::string* error) override;
    bool RequestCapture(CaptureCallback callback, std::string* error) override;

    void Render() override;
    void EndFrame() override;
    void SceneUnloading() override { m_warmUp.BeginScene(); }

private:
    explicit GLRenderer(Window& window);
    bool Init(std::string* error);
    void DrawFrame();
    void DrawCamera(const Camera& camera, int width, int height);
    void DrawBatch(const MeshBatch& batch, const MeshProgram*& current);
    void DrawInstances(const MeshBatch& batch);  // the bound mesh, with the batch's instances
    void DrawOpaqueDepth(const glm::vec4& ndc);
    bool ReachesInto(const MeshBatch& batch, const glm::vec4& ndc) const;
    void DrawSprite(const SpriteDraw& draw, bool premultiplied = false);
    void ApplyMaterialState(const Material& m);
    void SetCameraValues(const Camera& camera);
    void SetFrameUniforms(MeshProgram& p);
    void SetFrameUniforms(SpriteProgram& p);
    void ReportProgramError(const std::string& error);
    bool UploadMesh(Mesh& mesh);  // false: nothing to draw
    unsigned TextureOf(const Material& m);
    void EnsureQuadIndices(int quads);
    // gradientUnder: the gradient camera whose background goes under the glows, or null.
    void DrawLayer(int width, int height, const Camera* gradientUnder);
    // An offscreen target a fraction of the viewport's size each way, made or resized on first
    // use; `depth` gives it a depth buffer of its own.
    struct LayerTarget {
        unsigned framebuffer = 0, texture = 0, depth = 0;
        int width = 0, height = 0;
    };
    unsigned BindLayer(LayerTarget& layer, int divisor, bool depth, int width, int height);
    unsigned BindLayer(int width, int height) {
        return BindLayer(m_glowLayer, kGlowLayerDivisor, false, width, height);
    }
    static bool DrawsInSoftLayer(const SpriteDraw& draw);
    // Layer: the sprites drawn into the soft layer; Composite: the layer laid over the view.
    enum class SoftPart { Layer, Composite, Both };
    void DrawSoftLayer(std::size_t first, std::size_t end, int x, int y, int width, int height,
                       SoftPart part = SoftPart::Both);
    void CompositeSoftLayer();
    void PrepareSoftLayer(const SpriteDraw& draw, int width, int height);
    void WarmUp(int width, int height);
    void WarmUpPasses(int width, int height);
    void AddLayer(const Camera& camera);
    void AddLayerBehind(const Camera& camera, int x, int y, int width, int height);
    void DrawGradient(const Camera& camera);
    void DrawBackground();
    std::vector<std::uint8_t> ReadBack(int& width, int& height);
    void FreeReleased();

    Window& m_window;
    Programs m_programs;
    RenderQueue m_queue;
    unsigned m_instanceBuffer = 0;
    unsigned m_spriteVao = 0, m_spriteBuffer = 0, m_quadIndexBuffer = 0;
    int m_quadIndexCapacity = 0;
    unsigned m_gradientVao = 0;
    // The low-resolution glow layer (RenderQueue::layer), a sixth of the view each way; and
    // the soft layer, a third of it each way, for large see-through particles (DrawSoftLayer).
    static constexpr int kGlowLayerDivisor = 6, kSoftLayerDivisor = 3;
    // The soft layer's composite goes band by band of this many layer rows (DrawSoftLayer).
    static constexpr int kSoftBandRows = 8;
    LayerTarget m_glowLayer, m_softLayer;
    std::vector<std::pair<int, int>> m_softBandReach;  // DrawSoftLayer's columns by band
    TexturePtr m_white, m_softDot;
    // What the scene holds but has not drawn, prepared a few items a frame (GLWarmUp.h).
    WarmUpList m_warmUp;
    Material m_defaultMaterial{MaterialMode::Lit};
    Material m_particleMaterial{MaterialMode::Additive};
    Material m_trailMaterial{MaterialMode::TransparentUnlit};
    std::vector<CaptureCallback> m_captures;
    bool m_drawnNotPresented = false;
    bool m_reportedGLError = false;
    bool m_reportedProgramError = false;
    // Per-camera values the material draws need.
    glm::mat4 m_viewProj{1}, m_view{1};
    glm::vec3 m_cameraPos{0}, m_cameraForward{0, 0, 1}, m_cameraRight{1, 0, 0}, m_cameraUp{0, 1, 0};
    glm::vec3 m_ambient[3]{};  // sky, equator, ground
    glm::vec3 m_lightDirs[2]{}, m_lightColors[2]{};
    unsigned m_frameStamp = 0;  // grows with every camera drawn
};

}  // namespace vx
