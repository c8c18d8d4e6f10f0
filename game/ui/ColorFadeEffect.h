#pragma once
// A colour animation painted onto sprites, images and labels: once from the start colour to the
// end colour, or back and forth for as long as it runs (a glowing highlight).

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class Image;
class MeshRenderer;
class Text;
}  // namespace vx

class ColorFadeEffect : public vx::Component {
  public:
    // Scene data.
    std::vector<vx::Ref<vx::MeshRenderer>> m_sprites;
    std::vector<vx::Ref<vx::Image>> m_images;
    std::vector<vx::Ref<vx::Text>> m_texts;
    glm::vec4 m_startColor{1, 0, 0, 1};
    glm::vec4 m_endColor{1, 1, 0, 1};
    float m_fadeTime = 1.0f;
    bool m_initStartColor = true;
    bool m_pingPong = false;
    bool m_startOnEnable = false;

    void StartSequence();
    const glm::vec4& CurrentColor() const { return m_color; }
    bool IsActive() const { return m_active; }

    void OnEnable() override;
    void Update() override;

  private:
    vx::Sequence ColorChangeSequence();
    float Step() const;
    void Paint();

    glm::vec4 m_color{1.0f};
    bool m_active = false;
};
