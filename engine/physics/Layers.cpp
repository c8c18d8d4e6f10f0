/*
 * Keeps two process-wide tables: the layer names, and a collision matrix with one 32-bit row per
 * layer. Define guards the names so that no two layers share one, and lookups scan them in index
 * order. IgnoreLayerCollision writes both rows of a pair, which keeps the matrix symmetric, and
 * raises a version number when something really changed.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/platform/Log.h"

namespace vx {

namespace {

// Built on first use, so it is ready even when called during static initialisation. Index 3 and
// those above 5 start empty, which means the layer has no name yet.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        n[Layers::kTransparentFX] = "TransparentFX";
        n[Layers::kIgnoreRaycast] = "Ignore Raycast";
        n[Layers::kWater] = "Water";
        n[Layers::kUI] = "UI";
        return n;
    }();
    return names;
}

bool IsBuiltIn(int layer) {
    return layer == Layers::kDefault || layer == Layers::kTransparentFX ||
           layer == Layers::kIgnoreRaycast || layer == Layers::kWater || layer == Layers::kUI;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

// Bit b of row a is set while layers a and b collide.
std::array<std::uint32_t, Layers::kCount> g_matrix = [] {
    std::array<std::uint32_t, Layers::kCount> m;
    m.fill(~std::uint32_t(0));
    return m;
}();
std::uint64_t g_matrixVersion = 0;

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match layer 3
    // at first.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Names()[layer] : "";
}

bool Layers::Define(int layer, std::string_view name) {
    if (!InRange(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31; \"" +
                   std::string(name) + "\" was not defined.");
        return false;
    }
    if (name.empty()) {
        Log::Error("A layer needs a name; layer " + std::to_string(layer) + " was left as it was.");
        return false;
    }
    auto& names = Names();
    // Repeating a definition succeeds. This must come before the built-in test, or defining layer
    // 0 as "Default" would be refused.
    if (names[layer] == name) return true;
    if (IsBuiltIn(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is the built-in layer \"" + names[layer] +
                   "\" and cannot be renamed to \"" + std::string(name) + "\".");
        return false;
    }
    const int existing = NameToLayer(name);
    if (existing >= 0) {
        Log::Error("The layer name \"" + std::string(name) + "\" is already used by layer " +
                   std::to_string(existing) + ".");
        return false;
    }
    // A custom layer that already has a name can be renamed, which frees its old name for another
    // layer.
    names[layer] = std::string(name);
    return true;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0)
            Log::Warning("Unknown layer \"" + std::string(n) + "\" left out of a layer mask.");
        else
            mask |= Bit(layer);
    }
    return mask;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be in 0..31.");
        return;
    }
    // Row a alone tells whether anything changed, since both rows are written together. Ignoring 8
    // and 9 clears bit 9 of row 8 and bit 8 of row 9; doing it again leaves the version alone.
    const std::uint32_t before = g_matrix[a];
    if (ignore) {
        g_matrix[a] &= ~Bit(b);
        g_matrix[b] &= ~Bit(a);
    } else {
        g_matrix[a] |= Bit(b);
        g_matrix[b] |= Bit(a);
    }
    if (g_matrix[a] != before) ++g_matrixVersion;
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
    // An index out of range reads as "not ignored" here, although CollisionMask gives it no layers
    // to collide with.
    if (!InRange(a) || !InRange(b)) return false;
    return (g_matrix[a] & Bit(b)) == 0;
}

std::uint32_t Layers::CollisionMask(int layer) {
    return InRange(layer) ? g_matrix[layer] : 0;
}

std::uint64_t Layers::MatrixVersion() {
    return g_matrixVersion;
}

}  // namespace vx
