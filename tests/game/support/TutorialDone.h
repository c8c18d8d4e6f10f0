#pragma once
// A save that has been through the tutorial (the welcome descent, the guided first launch, the
// first landing and the first hints), as a returning player's: the solar-system scene then
// starts with its shop and top bar, with input on, and no launch freezes the game.

#include <string_view>

#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"

namespace testsupport {

inline void MarkTutorialDone() {
    for (std::string_view key :
         {SaveKeys::HasWelcomeTutorialBeenShown, SaveKeys::HasFirstTutorialBeenShown,
          SaveKeys::HasLandedOnce, SaveKeys::HasAstronautTutorialBeenShown,
          SaveKeys::HasUpgradeShipTutorialBeenShown, SaveKeys::HasHabitantTutorialBeenShown,
          SaveKeys::HasPopulationTargetTutorialBeenShown})
        Save::SetBool(key, true);
}

}  // namespace testsupport
