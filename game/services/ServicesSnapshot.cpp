/*
 * Adds the services' state to the automation snapshot: whether a reward is pending, the bridge's
 * message logs and the time left on both income boosts. The provider reads the live values each
 * time it is called, not at registration.
 */
#include "game/services/ServicesSnapshot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "game/economy/IncomeManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdsManagerInfo.h"

namespace {

// Negative means that no provider is registered.
int g_provider = -1;

}  // namespace

void RegisterServicesSnapshot() {
    // Removing the former provider first lets this be called again without two of them writing the
    // same keys.
    if (g_provider >= 0) vx::Snapshot::RemoveGameProvider(g_provider);
    g_provider = vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        AdsManagerInfo* bridge = AdsManagerInfo::Instance();
        // The reward counts as pending while the bridge runs its video callback as well; without a
        // bridge only AdManager decides.
        game["pendingReward"] =
            AdManager::RewardPending() || (bridge && bridge->VideoCallbackRunning());
        nlohmann::json log = nlohmann::json::object();
        // Created up front so that an empty log appears as [] and not as null.
        log["sent"] = nlohmann::json::array();
        log["received"] = nlohmann::json::array();
        for (const auto& m : AdsManagerInfo::SentLog()) log["sent"].push_back(m);
        for (const auto& m : AdsManagerInfo::ReceivedLog()) log["received"].push_back(m);
        game["bridgeLog"] = std::move(log);
        // The timers run on below zero once a boost is over: no time is left then.
        game["doubleIncomeSecondsLeft"] = std::max(0.0f, IncomeManager::DoubleIncomeSecondsLeft);
        game["voyagerIncomeSecondsLeft"] = std::max(0.0f, IncomeManager::VoyagerIncomeSecondsLeft);
    });
}
