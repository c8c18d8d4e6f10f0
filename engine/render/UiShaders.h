#pragma once
// The interface shader (GLSL ES 3.00; also accepted by desktop core contexts). Shapes are signed
// distances in canvas units, anti-aliased over one screen pixel with fwidth; fills cut the shape
// by position (horizontal, vertical) or by angle around the centre (radial).

namespace vx {

inline constexpr const char* kUiVertexShader = R"(#version 300 es
uniform vec2 uScale;
in vec2 aPos;
in vec2 aUv;
in vec2 aLocal;
in vec2 aHalf;
in vec2 aShape;
in vec2 aModeFill;
in vec4 aColor;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vShape;
flat out vec2 vModeFill;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vModeFill = aModeFill;
    vColor = aColor;
    gl_Position = vec4(aPos * uScale, 0.0, 1.0);
}
)";

// Compiled in variants: a batch's program carries only what its quads use (the software
// rasterizer runs every branch of a shader for every pixel, taken or not). Each variant starts
// with the version line and any of UI_TEXTURE (some quad samples the texture), UI_SHAPES (some
// quad is not a plain rectangle) and UI_FILLS (some quad is partly filled) defined.
inline constexpr const char* kUiFragmentShader = R"(
precision highp float;
uniform sampler2D uTex;
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vShape;
flat in vec2 vModeFill;
in vec4 vColor;
out vec4 outColor;

const float PI = 3.14159265;

float roundedBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    int mode = int(vModeFill.x + 0.5);
    vec4 c = vColor;

#ifdef UI_TEXTURE
    int texMode = (mode >> 2) & 3;
    vec4 t = texture(uTex, vUv);
    if (texMode == 1) c *= t;
    else if (texMode == 2) c.a *= t.r;
#endif

#ifdef UI_SHAPES
    int shape = mode & 3;
    if (shape != 0) {
        float d;
        if (shape == 1) {
            d = roundedBox(vLocal, vHalf, vShape.x);
        } else {
            // An ellipse filling the rectangle (a circle when it is square).
            float r = min(vHalf.x, vHalf.y);
            d = (length(vLocal / max(vHalf, vec2(1e-4))) - 1.0) * r;
            if (shape == 3) d = abs(d + vShape.y * 0.5) - vShape.y * 0.5;
        }
        float w = max(fwidth(d), 1e-4);
        c.a *= clamp(0.5 - d / w, 0.0, 1.0);
    }
#endif

#ifdef UI_FILLS
    int fillMode = (mode >> 4) & 3;
    int origin = (mode >> 6) & 3;
    bool clockwise = ((mode >> 8) & 1) == 1;
    float fill = vModeFill.y;
    if (fillMode != 0 && fill < 1.0) {
        vec2 t = (vLocal + vHalf) / max(2.0 * vHalf, vec2(1e-4));
        if (fillMode == 1) {
            float x = origin == 1 ? 1.0 - t.x : t.x;
            if (x > fill) discard;
        } else if (fillMode == 2) {
            float y = origin == 1 ? 1.0 - t.y : t.y;
            if (y > fill) discard;
        } else {
            float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
            float a = atan(vLocal.y, vLocal.x);
            float rel = clockwise ? start - a : a - start;
            rel = mod(rel, 2.0 * PI);
            if (rel > fill * 2.0 * PI) discard;
        }
    }
#endif
    // No discard for a clear pixel: blended source-over, a zero alpha leaves colour and alpha
    // as they were.
    outColor = c;
}
)";

}  // namespace vx
