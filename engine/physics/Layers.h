#pragma once
// The 32 object layers: names for them, and which pairs of layers collide. Both are project-wide
// settings, so they live in class-wide state and survive scene loads.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vx {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" when it has none or the index is out of range.
    static std::string LayerToName(int layer);
    // Names a free layer. Refuses (logged, false) an index out of range, a built-in layer, or a
    // name another layer already has.
    static bool Define(int layer, std::string_view name);
    // A mask with the bits of the named layers; unknown names are logged and skipped.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < kCount ? (std::uint32_t(1) << layer) : 0;
    }

    // Collision matrix. By default every layer collides with every layer.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Bits of the layers that collide with this one (0 for an index out of range).
    static std::uint32_t CollisionMask(int layer);
    // Grows whenever the matrix changes, so the simulation can re-filter pairs it already has.
    static std::uint64_t MatrixVersion();
};

}  // namespace vx
