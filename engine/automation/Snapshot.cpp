/*
 * Builds a JSON picture of the running world from the scene manager, the clock, the host's labels
 * and the world's objects, then adds a part that registered callbacks fill in. The callbacks sit
 * in one process-wide map, which the add, remove and clear calls edit and TakeGame walks. Writing
 * to disk goes through Take, so a file has the same shape as a snapshot in memory.
 */
#include "engine/automation/Snapshot.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vx {

namespace {
// A function-local static is built on first use, so code that registers during static
// initialisation finds a live map.
std::map<int, Snapshot::Provider>& Providers() {
    static std::map<int, Snapshot::Provider> providers;
    return providers;
}
int g_nextProvider = 0;

nlohmann::json Vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace

int Snapshot::AddGameProvider(Provider provider) {
    // Ids start at 1 and carry on after a clear, so an old id cannot remove a newer provider; the
    // map's key order is therefore the order of adding.
    const int id = ++g_nextProvider;
    Providers()[id] = std::move(provider);
    return id;
}

void Snapshot::RemoveGameProvider(int id) { Providers().erase(id); }
void Snapshot::ClearGameProviders() { Providers().clear(); }

nlohmann::json Snapshot::TakeGame() {
    nlohmann::json game = nlohmann::json::object();
    auto providers = Providers();  // a provider may add or remove others
    // Walking the copy means a provider removed during this loop still runs this time, and one
    // added waits for the next call.
    for (auto& [id, fn] : providers) fn(game);
    return game;
}

nlohmann::json Snapshot::Take(AutomationHost* host) {
    nlohmann::json snap;
    snap["scene"] = SceneManager::Current().ActiveSceneName();
    snap["time"] = Time::TimeSinceStart();
    snap["frame"] = Time::FrameCount();
    nlohmann::json labels = nlohmann::json::array();
    // Without a host, "labels" is still written, as an empty array.
    if (host)
        for (const LabelInfo& l : host->VisibleLabels())
            labels.push_back({{"object", l.object},
                              {"text", l.text},
                              {"rect", {l.rect.x, l.rect.y, l.rect.z, l.rect.w}}});
    snap["labels"] = labels;
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* go : World::Current().Objects()) {
        // Destroyed objects can stay listed until the world flushes them; inactive ones are kept
        // and marked by "active".
        if (go->IsDestroyed()) continue;
        objects.push_back({{"name", go->Name()},
                           {"active", go->ActiveInHierarchy()},
                           {"position", Vec(go->transform().Position())}});
    }
    snap["objects"] = objects;
    snap["game"] = TakeGame();
    return snap;
}

bool Snapshot::WriteFile(const std::string& path, AutomationHost* host, std::string* error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    out << Take(host).dump(2) << "\n";
    return bool(out);
}

}  // namespace vx
