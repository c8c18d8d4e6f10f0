/*
 * Paints a round alpha falloff pixel by pixel, and makes low-resolution variants of a puff
 * material by cloning it so the source stays unchanged.
 */
#include "game/content/SoftDot.h"

#include <algorithm>
#include <cmath>
#include <memory>

vx::TexturePtr MakeSoftDotTexture(const char* name) {
    constexpr int kSize = 32;
    auto tex = std::make_shared<vx::Texture2D>(kSize, kSize, glm::vec4(1, 1, 1, 0));
    tex->name = name;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // Corner pixels lie about 1.37 from the centre, so without the clamp their alpha would
            // be worked out from -0.37.
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            tex->SetPixel(x, y, glm::vec4(1, 1, 1, a * a * (3 - 2 * a)));
        }
    tex->Apply();
    return tex;
}

vx::MaterialPtr MakeSoftBillow(const vx::MaterialPtr& puff, const char* name) {
    vx::MaterialPtr mat = puff->Clone();
    mat->name = name;
    mat->lowResolution = true;
    return mat;
}
