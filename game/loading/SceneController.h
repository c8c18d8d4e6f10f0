#pragma once
// The one scene loader. Every change raises OnSceneChangeBegin and stores the offline stamp.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/frame/GameLocation.h"

class SceneController {
public:
    static inline const std::string InitScene = "Init";
    static inline const std::string SolarSystemScene = "SolarSystem";
    static inline const std::string GalaxyScene = "Galaxy";

    static inline vx::Event<> OnSceneChangeBegin;

    static void LoadScene(std::string_view scene, LoadingStyle style);
    static void LoadSolarSystem() { LoadScene(SolarSystemScene, LoadingStyle::Instant); }
    static void LoadGalaxy() { LoadScene(GalaxyScene, LoadingStyle::Instant); }
    // Reloads whichever scene is active.
    static void Restart();
    // Deletes every stored key, then starts over in "Init".
    static void WipeProgressAndRestart();
};
