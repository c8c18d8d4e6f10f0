/*
 * Builds one JSON object describing the tutorial at the moment of a snapshot. What is on screen
 * comes from the live view and indicators, while the progress flags come straight from the save,
 * so they are reported even when no world is loaded.
 */
#include "game/ui/TutorialSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/core/World.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/ui/TutorialIndicators.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"

namespace {

void Provide(nlohmann::json& game) {
    nlohmann::json t;
    // With no current world both stay null, and the readings below fall back to false, null or an
    // empty array, so the same keys are written either way.
    TutorialView* view = nullptr;
    TutorialIndicators* indicators = nullptr;
    if (vx::World::HasCurrent()) {
        if (UI_Generic* generic = UI_Generic::Instance()) view = generic->Tutorial();
        indicators = TutorialIndicators::Instance();
    }
    t["welcomeShown"] = view && view->WelcomeShown();
    const auto banner = view ? view->Banner() : std::nullopt;
    t["banner"] = banner ? nlohmann::json(*banner) : nlohmann::json(nullptr);
    t["fingerShown"] = view && view->FingerShown();
    t["hints"] = view ? nlohmann::json(view->ShownHints()) : nlohmann::json::array();
    // A marker that is shown without a target is reported as null, just like a hidden one.
    vx::Transform* target = indicators && indicators->TapShown() ? indicators->TapTarget() : nullptr;
    t["tapMarker"] = target ? nlohmann::json(target->gameObject().Name()) : nlohmann::json(nullptr);
    // A flag that was not stored yet reads as false.
    for (std::string_view key :
         {SaveKeys::HasWelcomeTutorialBeenShown, SaveKeys::HasFirstTutorialBeenShown,
          SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown,
          SaveKeys::HasUpgradeShipTutorialBeenShown, SaveKeys::HasHabitantTutorialBeenShown,
          SaveKeys::HasPopulationTargetTutorialBeenShown, SaveKeys::HasVisitedGalaxy})
        t[std::string(key)] = Save::GetBool(key, false);
    game["tutorial"] = std::move(t);
}

}  // namespace

void RegisterTutorialSnapshot() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    vx::Snapshot::AddGameProvider(Provide);
}
