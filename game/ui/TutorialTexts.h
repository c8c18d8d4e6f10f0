#pragma once
// The tutorial's words. The banners of the guided launch are built at run time in the player's
// language; the hints and the welcome are table keys, translated like every fixed label.

#include <string>

#include "game/localization/LangMgr.h"

namespace TutorialTexts {

inline std::string Pick(const char* chinese, const char* english) {
    return LangMgr::Instance().isCn ? chinese : english;
}

inline std::string WaitAndTapLate() {
    return Pick("等待，并尽可能晚地点击!", "WAIT, AND TAP AS\nLATE AS POSSIBLE!");
}
inline std::string TapNow() { return Pick("立即点击!", "TAP NOW!"); }
inline std::string GoodAgain() { return Pick("好，再来一次!", "GOOD, AGAIN!"); }
inline std::string Tap() { return Pick("点击!", "TAP!"); }

// Keys of the localization table.
inline constexpr const char* kAddAstronauts = "ADD ASTRONAUTS\r\nTO YOUR SHIP!";
inline constexpr const char* kUpgradeShip = "UPGRADE YOUR SHIP!";
inline constexpr const char* kHabitants = "YOUR CREW LIVES HERE NOW\nAND EARNS COINS!";
inline constexpr const char* kPopulationTarget = "REACH THE POPULATION\nTARGET FOR THE GALAXY!";
inline constexpr const char* kGalaxyWelcome = "WELCOME TO THE GALAXY!\nFIND NEW SOLAR SYSTEMS";
inline constexpr const char* kWelcomeTitle = "WELCOME, COMMANDER!";
inline constexpr const char* kWelcomeLine = "YOUR ROCKET IS READY";
inline constexpr const char* kCapsules = "CAPSULES";

}  // namespace TutorialTexts
