#pragma once
// The GL backend's interface drawing: the quads of the interface passes over the bound
// framebuffer, one draw call per batch, with an OpenGL ES 3.0 shader that shapes rounded
// rectangles, circles, rings and fills per pixel. Leaves depth test, culling, blending and
// scissor as it found them. Needs the GL context current.

#include "engine/render/InterfacePass.h"

namespace vx {

// Every registered interface pass, in order, into a drawable of widthPx × heightPx.
void DrawInterfacePasses(int widthPx, int heightPx);
// One pass's quads.
void DrawInterface(const InterfaceFrame& frame, int widthPx, int heightPx);

}  // namespace vx
