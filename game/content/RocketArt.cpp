/*
 * Supplies the materials, palette and part helper that give the rocket meshes and effects one
 * look. Each material and texture is built on its getter's first call and kept in a function-local
 * static, so later calls return the same pointer. The smoke getters chain: SmokeBillow needs
 * SoftSmoke, which needs SoftDot, and calling one builds what it depends on. A change made through
 * one of these pointers therefore shows on everything that uses it.
 */
#include "game/content/RocketArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/MeshPart.h"
#include "game/content/SoftDot.h"

namespace RocketArt {

vx::MaterialPtr Lit() {
    static const vx::MaterialPtr m = [] {
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::Lit);
        mat->name = "RocketLit";
        return mat;
    }();
    return m;
}

vx::MaterialPtr Glow() {
    static const vx::MaterialPtr m = [] {
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::Additive);
        mat->name = "RocketGlow";
        mat->fog = false;
        return mat;
    }();
    return m;
}

vx::MaterialPtr Bright() {
    static const vx::MaterialPtr m = [] {
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::Unlit);
        mat->name = "RocketBright";
        return mat;
    }();
    return m;
}

vx::TexturePtr SoftDot() {
    static const vx::TexturePtr t = MakeSoftDotTexture("RocketSoftDot");
    return t;
}

vx::MaterialPtr SoftSmoke() {
    static const vx::MaterialPtr m = [] {
        auto mat = std::make_shared<vx::Material>(vx::MaterialMode::TransparentUnlit);
        mat->name = "RocketSmoke";
        mat->texture = SoftDot();
        return mat;
    }();
    return m;
}

vx::MaterialPtr SmokeBillow() {
    static const vx::MaterialPtr m = MakeSoftBillow(SoftSmoke(), "RocketSmokeBillow");
    return m;
}

glm::vec4 Accent(int index) {
    static constexpr std::array<glm::vec4, 10> kAccents{{
        {0.93f, 0.20f, 0.22f, 1},  // red
        {0.16f, 0.52f, 0.98f, 1},  // blue
        {1.00f, 0.55f, 0.10f, 1},  // orange
        {0.20f, 0.80f, 0.45f, 1},  // green
        {0.62f, 0.32f, 0.95f, 1},  // violet
        {0.05f, 0.80f, 0.85f, 1},  // teal
        {0.98f, 0.30f, 0.60f, 1},  // pink
        {0.98f, 0.80f, 0.15f, 1},  // yellow
        {0.30f, 0.35f, 0.85f, 1},  // indigo
        {0.85f, 0.35f, 0.15f, 1},  // rust
    }};
    const int n = int(kAccents.size());
    // The second modulo lifts negative indices into range, since C++ keeps the sign of the
    // dividend: -1 stays -1, then becomes 9 and picks rust, while 12 wraps to 2 and picks orange.
    return kAccents[std::size_t(((index % n) + n) % n)];
}

vx::MeshRenderer* AddPart(vx::GameObject* parent, const std::string& name, const vx::MeshPtr& mesh,
                          const glm::vec4& color, const glm::vec3& localPosition,
                          const glm::vec3& localEuler, const glm::vec3& localScale,
                          const vx::MaterialPtr& material) {
    // A null material means Lit; the tint goes in as a separate colour, so the material itself is
    // not changed.
    return AddMeshPart(parent, name, mesh, material ? material : Lit(), color, localPosition,
                       localEuler, localScale);
}

}  // namespace RocketArt
