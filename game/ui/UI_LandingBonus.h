#pragma once
// Pays and shows the coin bonus of a landing; the label follows the rocket on the canvas.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flight/RendererBounds.h"

namespace vx {
class RectTransform;
class Text;
}  // namespace vx

class UI_LandingBonus : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::RectTransform> m_coinBonusTransform;
    vx::Ref<vx::Text> m_coinBonusText;

    // The bonus for landing on the planet of that 0-based index.
    static float BonusFor(int planetIndex);
    void Initialize(int planetIndex);

    void Start() override;
    void Update() override;

  private:
    // The rocket's renderers, asked for every frame while the bonus shows.
    KeptRenderers m_rocketParts;
};
