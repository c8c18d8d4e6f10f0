#include "game/ui/TutorialManager.h"

#include "game/flight/MetaData.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"

bool TutorialManager::HasVisitedGalaxy() {
    return Save::GetBool(SaveKeys::HasVisitedGalaxy, false);
}

// The guided sequences of the tutorial are not part of this build yet; these keep the flags the
// rest of the game reads, so the first rounds behave as they will once the guide is in.
void TutorialManager::OnFirstLaunch() {
    if (Save::GetBool(SaveKeys::HasFirstTutorialBeenShown, false)) return;
    Save::SetBool(SaveKeys::HasFirstTutorialBeenShown, true);
}

void TutorialManager::AddRoundWithoutAstronauts() {
    if (Save::GetBool(SaveKeys::HasAstronautTutorialBeenShown, false))
        ++MetaData::RoundsWithoutAddedAstronauts;
}

void TutorialManager::OnLanded() {}

void TutorialManager::SetHasLanded() {
    Save::SetBool(SaveKeys::HasLandedOnce, true);
}

void TutorialManager::ShowPopulationTargetTutorial() {}
