#pragma once
// A JSON picture of the live scene for testers and scripts: scene, time, frame, visible labels,
// objects, and a "game" object that game code fills through providers.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace vx {

class AutomationHost;

class Snapshot {
public:
    using Provider = std::function<void(nlohmann::json& game)>;
    // Providers run in the order added; each writes its own keys into "game".
    static int AddGameProvider(Provider provider);
    static void RemoveGameProvider(int id);
    static void ClearGameProviders();

    static nlohmann::json Take(AutomationHost* host);
    // Just the "game" object (what {"until": …} compares against).
    static nlohmann::json TakeGame();
    static bool WriteFile(const std::string& path, AutomationHost* host, std::string* error);
};

}  // namespace vx
