/*
 * Adds income, rank, population, prices, scores and visible texts to the automation snapshot.
 * RegisterScreenSnapshot hooks Provide in and registers the popups' part as well; Provide then
 * fills the object it is given from the game's current state. The plain values are reported
 * whether or not they are drawn, while the entries under texts hold only what can be seen on the
 * canvas.
 */
#include "game/ui/ScreenSnapshot.h"

#include "game/ui/ScreenRects.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonAstronaut.h"
#include "game/ui/ButtonPod.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/PopulationTargets.h"
#include "game/economy/Ranks.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/SolarSystem.h"
#include "game/ui/PopupSnapshot.h"

namespace {

// The label's text when it is drawn on screen now; null when hidden, transparent or moved off
// screen (the top bar slides away during a flight).
nlohmann::json ShownText(const char* objectName) {
    vx::GameObject* go = vx::Canvas::FindByName(objectName);
    vx::Text* text = go ? go->GetComponent<vx::Text>() : nullptr;
    if (!text || !text->IsVisible()) return nullptr;
    const vx::UiRect r = text->Placement().CanvasBounds();
    const glm::vec2 half = vx::Canvas::Size() * 0.5f;
    // The canvas origin is at its centre, so a width of 1000 runs from -500 to 500. A label is
    // dropped only when it lies wholly past an edge: one from 480 to 560 still counts as shown,
    // one from 510 to 590 does not.
    if (r.max.x < -half.x || r.min.x > half.x || r.max.y < -half.y || r.min.y > half.y)
        return nullptr;
    return text->ShownText();
}

void Provide(nlohmann::json& game) {
    game["incomePerSecond"] = IncomeManager::TotalIncomePerSecond;
    game["doubleIncomeSecondsLeft"] = IncomeManager::DoubleIncomeSecondsLeft;
    game["voyagerIncomeSecondsLeft"] = IncomeManager::VoyagerIncomeSecondsLeft;
    game["pendingOfflineIncome"] = GameSave::GetPendingOfflineIncome();
    game["screenRects"] = ScreenRects();
    game["rank"] = {{"index", Ranks::CurrentRank.Index}, {"name", Ranks::CurrentRank.Name}};
    game["populationTarget"] = PopulationTargets::PopulationTarget();
    game["totalPopulation"] = GameSave::GetTotalPopulation();
    game["solarSystemPopulation"] = SolarSystem::TotalSolarSystemPopulation;
    game["bestScore"] = GameSave::GetBestScore();
    game["astronautCost"] = ButtonAstronaut::AstronautCost();
    game["podCost"] = ButtonPod::PodCost();
    // Each key is present every time, with null for a label that cannot be seen, so a reader can
    // tell a hidden label from a missing key. The labels are found by object name, and renaming
    // one in the scene turns its entry to null.
    game["texts"] = {
        {"coins", ShownText("CoinsText")},
        {"incomePerHour", ShownText("IncomePerHourText")},
        {"astronautCost", ShownText("AstronautCostText")},
        {"astronautsAboard", ShownText("AstronautsAboardText")},
        {"podCost", ShownText("PodCostText")},
        {"rankNumber", ShownText("RankNumberText")},
        {"rankName", ShownText("RankNameText")},
        {"population", ShownText("PopulationText")},
        {"bestScore", ShownText("BestScoreText")},
        {"totalScore", ShownText("TotalScoreText")},
        {"landingBonus", ShownText("LandingBonusText")},
    };
    game["timeScale"] = vx::Time::TimeScale();
}

}  // namespace

void RegisterScreenSnapshot() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Provide holds no state of its own and looks everything up when called, so it can stay
    // registered while scenes come and go.
    vx::Snapshot::AddGameProvider(Provide);
    RegisterPopupSnapshot();
}
