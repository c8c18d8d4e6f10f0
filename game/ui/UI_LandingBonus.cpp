#include "game/ui/UI_LandingBonus.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Economy.h"
#include "game/localization/Formatting.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/RendererBounds.h"
#include "game/flight/ScreenLayout.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/frame/ResourceManager.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/ui/UI_Ingame.h"

namespace {
// The label's half height and its rise over its anchor; how far its coin reaches left of the
// anchor and its number right of it (up to five characters), and the gap it keeps from the planet.
constexpr float kHalfHeight = 75.0f;
constexpr float kRise = 140.0f;
constexpr float kLeftReach = 200.0f;
constexpr float kRightReach = 200.0f;
constexpr float kGap = 24.0f;
// The results and the card reserve this margin besides their own height; a bonus beside the
// rocket may use it.
constexpr float kReserveMargin = 30.0f;

// The disc of the planet the rocket came down on, in canvas units (radius 0 when there is none).
struct Disc {
    glm::vec2 centre{0};
    float radius = 0;
};
Disc LandingPlanetDisc(UI_Ingame& ui) {
    PlanetManager* planets = PlanetManager::Instance();
    PlanetObject* planet = planets ? planets->LandingPlanet() : nullptr;
    if (!planet) return {};
    const glm::vec3 centre = planet->transform().Position();
    const float radius = planet->WorldRadius();
    const glm::vec2 c = ui.GetCanvasPositionFromWorld(centre);
    return {c, glm::length(ui.GetCanvasPositionFromWorld(centre + glm::vec3(0, radius, 0)) - c)};
}

// The highest point of the rocket as drawn, in canvas units (its position when it has no mesh).
float RocketTopY(UI_Ingame& ui, Vesselship& ship, KeptRenderers& parts) {
    const WorldBox box = ActiveRenderersBounds(parts.Of(ship.gameObject()));
    if (!box.valid) return ui.GetCanvasPositionFromWorld(ship.Position()).y;
    return ui.GetCanvasPositionFromWorld(glm::vec3(box.Center().x, box.max.y, box.min.z)).y;
}

// Beside the planet: right of its disc where the number fits, else left.
float BesidePlanetX(const Disc& planet, float rocketX) {
    if (planet.radius <= 0) return rocketX;
    const float right = planet.centre.x + planet.radius + kGap + kLeftReach;
    if (right + kRightReach <= vx::Canvas::Size().x * 0.5f) return right;
    return planet.centre.x - planet.radius - kGap - kRightReach;
}

}  // namespace

float UI_LandingBonus::BonusFor(int planetIndex) {
    const float bonus =
        Economy::PlanetLandingBonus() * (float(planetIndex + 1) * Economy::PlanetMultiplier);
    return bonus * 2.0f;
}

void UI_LandingBonus::Start() {
    if (m_content) m_content->SetActive(false);
}

void UI_LandingBonus::Initialize(int planetIndex) {
    if (m_content) m_content->SetActive(true);
    const float bonus = BonusFor(planetIndex);
    if (m_coinBonusText) m_coinBonusText->SetText("+" + Formatting::GetAbbreviatedNumber(bonus));
    GameCugtas::TotalLaunchEarnings += bonus;
    ResourceManager::AddCoins(bonus);
}

void UI_LandingBonus::Update() {
    if (!m_content || !m_content->ActiveSelf() || !m_coinBonusTransform) return;
    UI_Ingame* ui = UI_Ingame::Instance();
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    if (!ui || !sm || !sm->Spaceship()) return;
    glm::vec2 c = ui->GetCanvasPositionFromWorld(sm->Spaceship()->Position());
    // Never on the score, the best score or the earnings above it, nor on the game-over card
    // below (the camera keeps the landed rocket between them; this holds for any framing).
    // Where the band between them is too low for the bonus over the rocket (3:4), it stands
    // beside the planet (right of it where the number fits), at the rocket's height.
    const Disc planet = LandingPlanetDisc(*ui);
    if (ScreenLayout::LandingBonusFitsAbove()) {
        // Over the rocket's top and over the top of its planet too (a rocket on the planet's
        // shoulder stands lower than the planet's top).
        float below = RocketTopY(*ui, *sm->Spaceship(), m_rocketParts);
        if (planet.radius > 0) below = std::max(below, planet.centre.y + planet.radius);
        c.y = std::max(c.y, below + kGap + kHalfHeight - kRise);
        c.y = std::min(c.y, ScreenLayout::CanvasYBelowTop(ScreenLayout::kResultsReserve +
                                                          ScreenLayout::kLandingBonusAbove));
    } else {
        c.x = BesidePlanetX(planet, c.x);
        const float highest =
            ScreenLayout::CanvasYBelowTop(ScreenLayout::kResultsReserve - kReserveMargin) - kHalfHeight;
        const float lowest =
            ScreenLayout::CanvasYAboveBottom(ScreenLayout::kGameOverPanelReserve - kReserveMargin) +
            kHalfHeight;
        c.y = std::max(std::min(c.y, highest), lowest) - kRise;
    }
    m_coinBonusTransform->transform().SetLocalPosition(glm::vec3(c, 0));
}
