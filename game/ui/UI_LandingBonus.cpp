#include "game/ui/UI_LandingBonus.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Economy.h"
#include "game/localization/Formatting.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/ScreenLayout.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/frame/ResourceManager.h"
#include "game/ui/UI_Ingame.h"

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
    // Never on the score, the best score or the earnings above it (the camera keeps the landed
    // rocket low enough; this holds for any framing).
    c.y = std::min(c.y, ScreenLayout::CanvasYBelowTop(ScreenLayout::kResultsReserve +
                                                      ScreenLayout::kLandingBonusAbove));
    m_coinBonusTransform->transform().SetLocalPosition(glm::vec3(c, 0));
}
