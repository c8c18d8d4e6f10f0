#pragma once
// A colour over [0, 1]: colour keys and alpha keys kept apart, so a fade of alpha does not need
// the colours repeated. Used for theme skies, meters and colour tracks of clips.

#include <glm/glm.hpp>
#include <vector>

namespace vx {

struct GradientColorKey {
    glm::vec3 color{1};
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Blend interpolates between neighbouring keys; Fixed jumps: each key's value holds from the
// previous key's time up to its own.
enum class GradientMode { Blend, Fixed };

class Gradient {
  public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);

    // From a to b (colour and alpha) over [0, 1].
    static Gradient TwoColors(const glm::vec4& a, const glm::vec4& b);

    // Keys are sorted by time and their times clamped into [0, 1].
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void SetMode(GradientMode mode) { m_mode = mode; }
    GradientMode Mode() const { return m_mode; }

    // Without colour keys the colour is white; without alpha keys the alpha is 1.
    glm::vec4 Evaluate(float t) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return m_colors; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphas; }

  private:
    std::vector<GradientColorKey> m_colors;
    std::vector<GradientAlphaKey> m_alphas;
    GradientMode m_mode = GradientMode::Blend;
};

}  // namespace vx
