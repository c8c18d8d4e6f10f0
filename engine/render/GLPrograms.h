#pragma once
// The renderer's shader programs and their uniform locations. Sources are GLSL ES 3.00, which a
// desktop core context compiles too. Internal to the GL renderer.

#include <string>

namespace vx {

// Vertex attribute slots shared by the mesh VAOs and the programs.
enum AttribSlot : unsigned {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribColor = 3,
    kAttribModel = 4,  // 4..7: per-instance model matrix columns
    kAttribInstanceColor = 8,
};

struct MeshProgram {
    unsigned id = 0;
    bool failed = false;        // did not build; not tried again
    unsigned frameStamp = 0;    // the camera whose values the frame uniforms hold
    int viewProj = -1, cameraPos = -1, cameraForward = -1, cameraRight = -1, cameraUp = -1;
    int tex = -1, color = -1, emission = -1, rimPower = -1;
    int ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    int lightDir = -1, lightColor = -1;
    int fogParams = -1, fogColor = -1;
};

struct SpriteProgram {
    unsigned id = 0;
    bool failed = false;
    unsigned frameStamp = 0;
    int viewProj = -1, cameraPos = -1, cameraForward = -1, tex = -1, color = -1;
    int fogParams = -1, fogColor = -1;
};

struct GradientProgram {
    unsigned id = 0;
    int bottom = -1, top = -1;
};

// The light of a layer that holds the gradient under its glows: the layer less the gradient,
// over the viewport at one depth.
struct LayerLightProgram {
    unsigned id = 0;
    int tex = -1, depth = -1, bottom = -1, top = -1;
};

// Adds a texture over the whole viewport at one depth (the low-resolution layer).
struct LayerProgram {
    unsigned id = 0;
    int tex = -1, depth = -1;
};

// What a mesh draw needs of its shader. The software rasterizer runs every branch of a shader
// for every pixel, taken or not, so each combination is a program of its own that carries only
// its parts: one built at first use is a few milliseconds once.
struct MeshVariant {
    bool lit = false;
    bool billboard = false;
    bool textured = false;  // false: the texture would be plain white
    bool rim = false;       // a see-through material with a rim fall-off
    int fogMode = 0;        // 0 off, 1 linear, 2 exponential, 3 exponential squared
    // Lit from the vertices instead of per pixel: the same light for a single-sided mesh whose
    // triangles each have one normal (a faceted planet), for a fraction of the pixel work.
    bool vertexLight = false;
    int Index() const {
        return int(lit) | int(billboard) << 1 | int(textured) << 2 | int(rim) << 3 |
               fogMode << 4 | int(vertexLight) << 6;
    }
};
inline constexpr int kMeshVariants = 128;
inline constexpr int kFogModes = 4;

struct Programs {
    MeshProgram mesh[kMeshVariants];  // by MeshVariant::Index(), built at first use
    MeshProgram depthOnly[2];         // a mesh's depth alone, [billboard], built at first use
    SpriteProgram sprite[kFogModes];  // by fog mode, built at first use
    GradientProgram gradient;
    LayerLightProgram layerLight;
    LayerProgram layer;
};

// Compiles and links the full-screen programs and the most common mesh and sprite variants;
// false with the compiler's message on failure.
bool BuildPrograms(Programs& out, std::string* error);
// The variant's program, built now if it is new; null (with the reason) if it cannot be built.
MeshProgram* MeshProgramFor(Programs& programs, const MeshVariant& variant,
                                  std::string* error);
SpriteProgram* SpriteProgramFor(Programs& programs, int fogMode, std::string* error);
// Places a mesh as its variants do and writes its depth only (no colour is written).
MeshProgram* DepthOnlyProgramFor(Programs& programs, bool billboard, std::string* error);
void DestroyPrograms(Programs& p);

}  // namespace vx
