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
    int viewProj = -1, cameraPos = -1, cameraForward = -1, cameraRight = -1, cameraUp = -1;
    int tex = -1, color = -1, emission = -1, rimPower = -1;
    int ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    int lightDir = -1, lightColor = -1;
    int fogMode = -1, fogParams = -1, fogColor = -1;
};

struct SpriteProgram {
    unsigned id = 0;
    int viewProj = -1, cameraPos = -1, cameraForward = -1, tex = -1, color = -1;
    int fogMode = -1, fogParams = -1, fogColor = -1;
};

struct GradientProgram {
    unsigned id = 0;
    int bottom = -1, top = -1;
};

// The gradient with the low-resolution layer's light added, in one pass behind everything.
struct SkyProgram {
    unsigned id = 0;
    int bottom = -1, top = -1, tex = -1;
};

// Adds a texture over the whole viewport at one depth (the low-resolution layer).
struct LayerProgram {
    unsigned id = 0;
    int tex = -1, depth = -1;
};

struct Programs {
    MeshProgram lit, unlit, litBillboard, unlitBillboard;
    SpriteProgram sprite;
    GradientProgram gradient;
    SkyProgram sky;
    LayerProgram layer;
};

// Compiles and links all programs; false with the compiler's message on failure.
bool BuildPrograms(Programs& out, std::string* error);
void DestroyPrograms(Programs& p);

}  // namespace vx
