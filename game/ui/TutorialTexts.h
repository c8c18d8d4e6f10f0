#pragma once
// The tutorial's words. The banners of the guided launch are written in Chinese, and labels show
// them in English from the English texts when the player reads English; the hints and the
// welcome are table keys, translated like every fixed label.

#include <string>


namespace TutorialTexts {

inline std::string WaitAndTapLate() { return "等待，并尽可能晚地点击!"; }
inline std::string TapNow() { return "立即点击!"; }
inline std::string GoodAgain() { return "好，再来一次!"; }
inline std::string Tap() { return "点击!"; }

// Keys of the localization table.
inline constexpr const char* kAddAstronauts = "ADD ASTRONAUTS\r\nTO YOUR SHIP!";
inline constexpr const char* kUpgradeShip = "UPGRADE YOUR\nSHIP!";
inline constexpr const char* kHabitants = "YOUR CREW LIVES HERE NOW\nAND EARNS COINS!";
inline constexpr const char* kPopulationTarget = "REACH THE POPULATION\nTARGET FOR THE GALAXY!";
inline constexpr const char* kGalaxyWelcome = "WELCOME TO THE GALAXY!\nFIND NEW SOLAR SYSTEMS";
inline constexpr const char* kWelcomeTitle = "WELCOME, COMMANDER!";
inline constexpr const char* kWelcomeLine = "YOUR ROCKET IS READY";
inline constexpr const char* kCapsules = "CAPSULES";

}  // namespace TutorialTexts
