#pragma once
// Puts a Texture2D on the GPU (the context must be current) and returns its GL name: uploads on
// first use, after Apply(), and when the texture last lived in another context. Shared by the
// 3D renderer and the interface so both keep one GPU copy per texture.

#include "engine/render/Texture2D.h"

namespace vx {

unsigned UploadTexture(Texture2D& texture);

}  // namespace vx
