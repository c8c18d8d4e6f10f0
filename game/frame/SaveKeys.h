#pragma once
// Every fixed key of the save, in one place, so no owner misspells another's key. Composed keys
// (solar-system records, planet populations) are built by GameSave. Types and defaults:
//
//   key                                   kind    default
//   CoinCount                             float   Constants::CoinStartAmount (0)
//   BestScore                             int     0
//   HighscoreAltitude                     float   -1 (as the launch round reads it)
//   DeadAstronauts                        int     0
//   DiscoveredSolarSystems                int     1
//   SolarSystemSelected                   int     Constants::FirstSeed (993)
//   LaunchCount                           int     0
//   DoubleIncomeSecondsLeft               int     0
//   VoyagerIncomeSecondsLeft              int     0
//   PendingOfflineIncome                  float   0 (an offline offer not yet collected)
//   PendingOfflineIncomeDoubled           bool    false (that offer was doubled by a video)
//   CapsuleIndex                          int     0
//   CapsuleFound-<capsule index>          bool    false
//   NotificationsEnabled                  bool    false
//   HospitalNewSignShown                  bool    false
//   IsFirstLaunch                         bool    true
//   SuspendTimeStamp                      string  absent (ISO 8601 UTC; older saves: a locale's date-time text)
//   HasWelcomeTutorialBeenShown .. HasPopulationTargetTutorialBeenShown   bool  false
//   HasLandedOnce, HasVisitedGalaxy, CapsuleTapShown, VoyagerTapShown     bool  false
//   GalaxyCameraPosition (+ Vector3X/Y/Z)  float×3 absent
//   GalaxyRingRotationOffset              float   0
//   HasCapsuleNotificationBeenShown, NotificationPopupShown, HasReviewBeenAsked,
//   AudioSFXMuted                         bool    false
//   HapticsEnabled                        bool    true
//   Language                              string  absent = "zh" (the interface language, zh|en)
//   GalaxyShipLaunchPaid                  bool    false (a paid trip not yet ended in a discovery)

#include <string_view>

namespace SaveKeys {

inline constexpr std::string_view CoinCount = "CoinCount";
inline constexpr std::string_view BestScore = "BestScore";
inline constexpr std::string_view HighscoreAltitude = "HighscoreAltitude";
inline constexpr std::string_view DeadAstronauts = "DeadAstronauts";
inline constexpr std::string_view DiscoveredSolarSystems = "DiscoveredSolarSystems";
inline constexpr std::string_view SolarSystemSelected = "SolarSystemSelected";
inline constexpr std::string_view LaunchCount = "LaunchCount";
inline constexpr std::string_view DoubleIncomeSecondsLeft = "DoubleIncomeSecondsLeft";
inline constexpr std::string_view VoyagerIncomeSecondsLeft = "VoyagerIncomeSecondsLeft";
inline constexpr std::string_view PendingOfflineIncome = "PendingOfflineIncome";
inline constexpr std::string_view PendingOfflineIncomeDoubled = "PendingOfflineIncomeDoubled";
inline constexpr std::string_view CapsuleIndex = "CapsuleIndex";
inline constexpr std::string_view CapsuleFoundPrefix = "CapsuleFound-";
inline constexpr std::string_view NotificationsEnabled = "NotificationsEnabled";
inline constexpr std::string_view HospitalNewSignShown = "HospitalNewSignShown";
inline constexpr std::string_view IsFirstLaunch = "IsFirstLaunch";

// Written directly through Save by their owners.
inline constexpr std::string_view SuspendTimeStamp = "SuspendTimeStamp";
inline constexpr std::string_view HasWelcomeTutorialBeenShown = "HasWelcomeTutorialBeenShown";
inline constexpr std::string_view HasFirstTutorialBeenShown = "HasFirstTutorialBeenShown";
inline constexpr std::string_view HasLandedOnce = "HasLandedOnce";
inline constexpr std::string_view HasAstronautTutorialBeenShown = "HasAstronautTutorialBeenShown";
inline constexpr std::string_view HasUpgradeShipTutorialBeenShown =
    "HasUpgradeShipTutorialBeenShown";
inline constexpr std::string_view HasHabitantTutorialBeenShown = "HasHabitantTutorialBeenShown";
inline constexpr std::string_view HasPopulationTargetTutorialBeenShown =
    "HasPopulationTargetTutorialBeenShown";
inline constexpr std::string_view HasVisitedGalaxy = "HasVisitedGalaxy";
inline constexpr std::string_view CapsuleTapShown = "CapsuleTapShown";
inline constexpr std::string_view VoyagerTapShown = "VoyagerTapShown";
inline constexpr std::string_view GalaxyCameraPosition = "GalaxyCameraPosition";
inline constexpr std::string_view GalaxyRingRotationOffset = "GalaxyRingRotationOffset";
inline constexpr std::string_view HasCapsuleNotificationBeenShown =
    "HasCapsuleNotificationBeenShown";
inline constexpr std::string_view NotificationPopupShown = "NotificationPopupShown";
inline constexpr std::string_view HasReviewBeenAsked = "HasReviewBeenAsked";
inline constexpr std::string_view AudioSFXMuted = "AudioSFXMuted";
inline constexpr std::string_view HapticsEnabled = "HapticsEnabled";
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view GalaxyShipLaunchPaid = "GalaxyShipLaunchPaid";

}  // namespace SaveKeys
