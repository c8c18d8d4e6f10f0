/*
 * Assembles GLSL sources from shared string parts, compiles and links them, and stores program ids
 * and uniform locations in a Programs struct owned by the caller. BuildPrograms runs first and
 * makes a small set up front. The three ...ProgramFor functions then fill the other slots when a
 * draw first asks for them, each going through Link, which calls Compile once per stage. A slot's
 * id and failed flag are its whole state: unbuilt, ready, or failed for good until DestroyPrograms
 * resets it. Everything here calls GL, so the context must be current.
 */
#include "engine/render/GLPrograms.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/ShaderCompiler.h"

namespace vx {

namespace {

// The #ifdefs are settled by define strings that Link's callers put ahead of this text, and
// LightFrom must be declared before it too. Example for the normal: with an axis scaled by 2, s2
// is 4, so the component becomes n / 4 * 2 = n / 2, which is what the inverse transpose gives. The
// 1e-12 floor prevents a division by zero when an axis is scaled to nothing. A billboard ignores
// aPosition.z and the model's rotation.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
#ifdef RIM
out vec3 vWorld;
#endif
// The depth along the view (for the fog): an affine function of the position, so the vertices'
// values interpolated are each pixel's own.
out float vViewDepth;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef VERTEX_LIGHT
uniform vec4 uColor;
uniform vec3 uEmission;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#ifdef BILLBOARD
    // The mesh's XY plane turned to the view plane, keeping the object's position and scale.
    vec3 world = model[3].xyz + uCameraRight * (aPosition.x * length(model[0].xyz))
                              + uCameraUp * (aPosition.y * length(model[1].xyz));
    vNormal = -cross(uCameraRight, uCameraUp);  // towards the camera
#else
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    // For translate-rotate-scale matrices the inverse transpose is the matrix divided twice
    // by each axis' scale: exact normals under non-uniform scale without a per-instance
    // normal matrix (the vertex stage is the bottleneck of software GL).
    vec3 s2 = max(vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz)), vec3(1e-12));
    vNormal = mat3(model) * (aNormal / s2);
#endif
#ifdef RIM
    vWorld = world;
#endif
    vViewDepth = dot(world - uCameraPos, uCameraForward);
    vUv = aUv;
    vColor = aColor * aInstanceColor;
#ifdef VERTEX_LIGHT
    // Each triangle has one normal, so its light is the same at every pixel of it: the colour
    // times that light, interpolated, is what each pixel would make of it.
    vColor *= uColor;
    vColor.rgb *= LightFrom(normalize(vNormal));
#ifndef TEXTURED
    vColor.rgb += uEmission;
#endif
#endif
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Hemisphere ambient and two directional lights for a unit normal. Either stage may use it: a
// mesh whose triangles each have one normal gets the same light from its vertices.
const char* kLightFunction = R"(
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uLightDir[2];    // the direction the light travels
uniform vec3 uLightColor[2];  // colour times intensity; black when absent
vec3 LightFrom(vec3 n) {
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                              : mix(uAmbientEquator, uAmbientGround, -n.y);
    return ambient + uLightColor[0] * max(dot(n, -uLightDir[0]), 0.0)
                   + uLightColor[1] * max(dot(n, -uLightDir[1]), 0.0);
}
)";

// FOG_MODE (defined before this part): 0 off, 1 linear, 2 exponential, 3 exponential squared.
const char* kFogFunction = R"(
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;
// Fog by distance along the view (the vertices' depth along it, interpolated).
vec3 ApplyFog(vec3 rgb, float viewDepth) {
#if FOG_MODE == 0
    return rgb;
#else
    float d = max(viewDepth, 0.0);
#if FOG_MODE == 1
    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.z * d);
#else
    float e = uFogParams.z * d;
    float f = exp(-e * e);
#endif
    return mix(uFogColor, rgb, f);
#endif
}
)";

// VERTEX_LIGHT takes precedence over LIT, since the light is then already in vColor. With a
// texture, emission is added here and not in the vertex stage, because there the texture sample
// would multiply it too. For the rim, a surface square to the eye has facing 1 and fades to alpha
// 0 for a positive uRimPower, while one seen edge-on has facing 0 and keeps its full alpha. Fog
// changes the colour only, never alpha.
const char* kMeshFragment = R"(
#ifdef RIM
in vec3 vWorld;
uniform vec3 uCameraPos;
#endif
in float vViewDepth;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRimPower;
out vec4 oColor;
void main() {
#ifdef VERTEX_LIGHT
    // Colour and light came from the vertices (the emission too, unless a texture scales them).
#ifdef TEXTURED
    vec4 base = texture(uTex, vUv) * vColor;
    vec3 rgb = base.rgb + uEmission;
#else
    vec4 base = vColor;
    vec3 rgb = base.rgb;
#endif
#else
#ifdef TEXTURED
    vec4 base = texture(uTex, vUv) * uColor * vColor;
#else
    vec4 base = uColor * vColor;  // a white texture's sample is exactly 1
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef LIT
    vec3 rgb = base.rgb * LightFrom(n) + uEmission;
#else
    vec3 rgb = base.rgb + uEmission;
#endif
#endif
    float alpha = base.a;
#ifdef RIM
    // How squarely the surface faces the eye, |n.v| of the unit vectors: the side seen does not
    // matter under the absolute value, and one reciprocal root serves both lengths.
    vec3 toEye = uCameraPos - vWorld;
    float facing = abs(dot(vNormal, toEye)) *
                   inversesqrt(max(dot(vNormal, vNormal) * dot(toEye, toEye), 1e-30));
    alpha *= pow(max(1.0 - facing, 0.0), uRimPower);
#endif
    oColor = vec4(ApplyFog(rgb, vViewDepth), alpha);
}
)";

// Sprite vertices arrive already in world space, so there is no model matrix or per-instance
// input. Slots 0, 2 and 3 agree with AttribSlot; slot 1, the normal, is left out because sprites
// are not lit.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
out float vViewDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    vViewDepth = dot(aPosition - uCameraPos, uCameraForward);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// ApplyFog comes from kFogFunction, which must precede this part along with its FOG_MODE define.
// Alpha passes through unfogged.
const char* kSpriteFragment = R"(
in float vViewDepth;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor * vColor;
    oColor = vec4(ApplyFog(c.rgb, vViewDepth), c.a);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which land at clip
// positions (-1,-1), (3,-1) and (-1,3). The part inside the viewport has p from 0 to 1 on both
// axes, so vT runs from 0 at the bottom to 1 at the top. Depth equals w, which puts the triangle
// on the far plane.
const char* kGradientVertex = R"(
out float vT;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vT = p.y;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// uBottom shows where vT is 0 and uTop where it is 1. The alphas are interpolated along with the
// colours.
const char* kGradientFragment = R"(
in float vT;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 oColor;
void main() { oColor = mix(uBottom, uTop, clamp(vT, 0.0, 1.0)); }
)";

// One triangle over the viewport at one depth; vT is the gradient's parameter.
const char* kLayerVertex = R"(
uniform float uDepth;
out float vT;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vT = p.y;
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, uDepth, 1.0);
}
)";

// Writes the sample unchanged, so how it combines with the framebuffer depends on the blend state
// set by the caller.
const char* kLayerFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv); }
)";

// The layer's light without the gradient drawn under it.
const char* kLayerLightFragment = R"(
in float vT;
in vec2 vUv;
uniform vec4 uBottom;
uniform vec4 uTop;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = max(texture(uTex, vUv) - mix(uBottom, uTop, clamp(vT, 0.0, 1.0)), vec4(0.0));
}
)";

// Returns the shader's name, or 0 after deleting the failed shader. The message is stored only if
// error is not null. The caller owns the returned shader and must delete it.
unsigned Compile(GLenum kind, const std::vector<const char*>& parts, std::string* error) {
    // #version has to come before everything else in a GLSL ES source, so this string leads and
    // the defines follow it. The fragment stage has no default float precision in ES 3.00, so one
    // must be declared.
    std::vector<const char*> src = {
        "#version 300 es\nprecision highp float;\nprecision highp int;\n"};
    // The parts keep the caller's order, which matters: defines must precede the code that tests
    // them, and functions the code that calls them.
    src.insert(src.end(), parts.begin(), parts.end());
    const GLuint s = glCreateShader(kind);
    // Null lengths tell GL that each string ends at its terminating zero.
    glShaderSource(s, GLsizei(src.size()), src.data(), nullptr);
    glCompileShader(s);
    // Counted before the status is read, so a failed compile counts as well.
    ShaderCompiler::NoteCompiled();
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled and passed as one byte short, so the text stays terminated even if the
        // driver writes no log.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds one program from two lists of source parts and returns its id, or 0 on failure with every
// GL object made here deleted. On success the caller owns the program.
unsigned Link(const std::vector<const char*>& vs, const std::vector<const char*>& fs,
              std::string* error) {
    const unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    const unsigned f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // The vertex shader has already compiled, so it must be released before giving up.
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Both shaders are still attached, so this only marks them for deletion; GL frees them when
    // the program itself is deleted. Doing it before the status check covers the link failure path
    // too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Indexed by fog mode, which must be 0 to 3. kFogFunction picks its formula from the chosen
// define.
const char* kFogDefines[kFogModes] = {"#define FOG_MODE 0\n", "#define FOG_MODE 1\n",
                                      "#define FOG_MODE 2\n", "#define FOG_MODE 3\n"};

// Turns the variant's flags into defines, links the program and looks up its uniforms. On failure
// m.id stays 0 and the locations are untouched.
bool BuildMesh(MeshProgram& m, const MeshVariant& v, std::string* error) {
    // Vertex light counts only together with lit. This define, textured and rim go to both stages
    // because they decide which varyings exist and which stage adds emission, so the two must
    // agree. Billboard matters only to the vertex stage, and lit and fog only to the fragment
    // stage.
    const char* vertexLight = v.lit && v.vertexLight ? "#define VERTEX_LIGHT 1\n" : "\n";
    const char* textured = v.textured ? "#define TEXTURED 1\n" : "\n";
    const char* rim = v.rim ? "#define RIM 1\n" : "\n";
    m.id = Link({v.billboard ? "#define BILLBOARD 1\n" : "\n", vertexLight, textured, rim,
                 kLightFunction, kMeshVertex},
                {v.lit ? "#define LIT 1\n" : "\n", textured, rim, vertexLight, kFogDefines[v.fogMode],
                 kFogFunction, kLightFunction, kMeshFragment},
                error);
    if (!m.id) return false;
    // A uniform the variant does not use gets location -1, and GL silently ignores a glUniform
    // call on -1, so callers can set the full list for any variant.
    auto u = [&](const char* name) { return glGetUniformLocation(m.id, name); };
    m.viewProj = u("uViewProj");
    m.cameraPos = u("uCameraPos");
    m.cameraForward = u("uCameraForward");
    m.cameraRight = u("uCameraRight");
    m.cameraUp = u("uCameraUp");
    m.tex = u("uTex");
    m.color = u("uColor");
    m.emission = u("uEmission");
    m.rimPower = u("uRimPower");
    m.ambientSky = u("uAmbientSky");
    m.ambientEquator = u("uAmbientEquator");
    m.ambientGround = u("uAmbientGround");
    m.lightDir = u("uLightDir");
    m.lightColor = u("uLightColor");
    m.fogParams = u("uFogParams");
    m.fogColor = u("uFogColor");
    return true;
}

// Sprites vary by fog mode alone, so only the fragment stage gets a define.
bool BuildSprite(SpriteProgram& s, int fogMode, std::string* error) {
    s.id = Link({kSpriteVertex}, {kFogDefines[fogMode], kFogFunction, kSpriteFragment}, error);
    if (!s.id) return false;
    s.viewProj = glGetUniformLocation(s.id, "uViewProj");
    s.cameraPos = glGetUniformLocation(s.id, "uCameraPos");
    s.cameraForward = glGetUniformLocation(s.id, "uCameraForward");
    s.tex = glGetUniformLocation(s.id, "uTex");
    s.color = glGetUniformLocation(s.id, "uColor");
    s.fogParams = glGetUniformLocation(s.id, "uFogParams");
    s.fogColor = glGetUniformLocation(s.id, "uFogColor");
    return true;
}

}  // namespace

// The first request builds the program; later ones return the same slot. After a failure each call
// returns null at once and leaves error untouched, so only the first failing call delivers the
// message. The pointer leads into programs and is valid only as long as that struct lives.
MeshProgram* MeshProgramFor(Programs& programs, const MeshVariant& variant,
                                  std::string* error) {
    // Index packs the flags into bits with fogMode in bits 4 and 5: lit, linear fog and vertex
    // light give 1 + 16 + 64 = 81. A fogMode outside 0 to 3 would spill into the vertex light bit
    // or past the array.
    MeshProgram& m = programs.mesh[variant.Index()];
    if (!m.id && !m.failed) m.failed = !BuildMesh(m, variant, error);
    return m.id ? &m : nullptr;
}

// Reuses kMeshVertex, so a mesh is placed by the same code as in its coloured variants, with an
// empty fragment stage. It follows the same build-once rule as MeshProgramFor.
MeshProgram* DepthOnlyProgramFor(Programs& programs, bool billboard, std::string* error) {
    MeshProgram& m = programs.depthOnly[billboard ? 1 : 0];
    if (!m.id && !m.failed) {
        m.id = Link({billboard ? "#define BILLBOARD 1\n" : "\n", kLightFunction, kMeshVertex},
                    {"void main() {}\n"}, error);
        m.failed = !m.id;
        if (m.id) {
            // Only the uniforms that affect position are looked up; the other locations stay at
            // -1.
            m.viewProj = glGetUniformLocation(m.id, "uViewProj");
            m.cameraRight = glGetUniformLocation(m.id, "uCameraRight");
            m.cameraUp = glGetUniformLocation(m.id, "uCameraUp");
        }
    }
    return m.id ? &m : nullptr;
}

// Same build-once rule as MeshProgramFor, with fogMode used directly as the index, so it must be 0
// to 3.
SpriteProgram* SpriteProgramFor(Programs& programs, int fogMode, std::string* error) {
    SpriteProgram& s = programs.sprite[fogMode];
    if (!s.id && !s.failed) s.failed = !BuildSprite(s, fogMode, error);
    return s.id ? &s : nullptr;
}

// All or nothing: if one program fails, those already built are destroyed and out is left without
// programs.
bool BuildPrograms(Programs& out, std::string* error) {
    // Up front: what nearly every scene draws (lit solids in linear fog, the faceted planets in
    // fog, and unlit textured glows), which also proves the mesh and sprite sources build here.
    // Lit solids without fog are drawn by no scene now (the galaxy's are faceted): that one is
    // built at first use, like the rest (each program is about 1 MB in the software driver).
    MeshVariant litFogged{true, false, false, false, 1};
    // The sixth value is vertexLight, so this variant is lit in the vertex stage.
    MeshVariant facetsFogged{true, false, false, false, 1, true};
    MeshVariant glow{false, false, true, false, 0};
    // The chain stops at the first failure, so error keeps the message of the program that broke.
    const bool meshes = MeshProgramFor(out, litFogged, error) &&
                        MeshProgramFor(out, facetsFogged, error) &&
                        MeshProgramFor(out, glow, error) && SpriteProgramFor(out, 1, error);
    GradientProgram& g = out.gradient;
    // Each full-screen program is attempted only if the one before it was built, which carries a
    // failure down to the check below without overwriting its message.
    g.id = meshes ? Link({kGradientVertex}, {kGradientFragment}, error) : 0;
    LayerLightProgram& k = out.layerLight;
    k.id = g.id ? Link({kLayerVertex}, {kLayerLightFragment}, error) : 0;
    LayerProgram& l = out.layer;
    l.id = k.id ? Link({kLayerVertex}, {kLayerFragment}, error) : 0;
    if (!g.id || !k.id || !l.id) {
        DestroyPrograms(out);
        return false;
    }
    g.bottom = glGetUniformLocation(g.id, "uBottom");
    g.top = glGetUniformLocation(g.id, "uTop");
    k.bottom = glGetUniformLocation(k.id, "uBottom");
    k.top = glGetUniformLocation(k.id, "uTop");
    k.tex = glGetUniformLocation(k.id, "uTex");
    k.depth = glGetUniformLocation(k.id, "uDepth");
    l.tex = glGetUniformLocation(l.id, "uTex");
    l.depth = glGetUniformLocation(l.id, "uDepth");
    return true;
}

// Resets each mesh and sprite slot to its defaults, clearing the failed flag and frameStamp as
// well, so a program that once failed may be tried again. Calling it twice is harmless because the
// ids are 0 after the first time.
void DestroyPrograms(Programs& p) {
    for (MeshProgram& m : p.mesh) {
        if (m.id) glDeleteProgram(m.id);
        m = MeshProgram();
    }
    for (MeshProgram& m : p.depthOnly) {
        if (m.id) glDeleteProgram(m.id);
        m = MeshProgram();
    }
    for (SpriteProgram& s : p.sprite) {
        if (s.id) glDeleteProgram(s.id);
        s = SpriteProgram();
    }
    // These three have no failed flag, so zeroing the id is enough; BuildPrograms looks up their
    // locations again after a successful build.
    for (unsigned* id : {&p.gradient.id, &p.layerLight.id, &p.layer.id}) {
        if (*id) glDeleteProgram(*id);
        *id = 0;
    }
}

}  // namespace vx
