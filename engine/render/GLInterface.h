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

// Kinds of picture the interface may show (a size that is a power of two or not each way, the
// filter), for the renderer's warm-up: PrepareInterfacePicture(k) draws a tiny picture of kind
// k once where no pixel shows it, so the first real one of that kind (the game-over picture, a
// popup's icon) does not build its shader state mid-frame. Leaves blending and depth off.
int InterfacePictureKinds();
void PrepareInterfacePicture(int kind);

}  // namespace vx
