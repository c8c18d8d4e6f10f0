/*
 * Hands the host's replies and its calls by name to the current AdsManagerInfo, and drops them
 * when there is none.
 */
#include "game/services/ExActivityListener.h"

#include "engine/platform/Log.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/BridgeMessage.h"

void ExActivityListener::sendToVemra(const std::string& ss) {
    // Logged before the bridge is looked up, so a reply that arrives without one still leaves a
    // trace.
    vx::Log::Info("==============" + BridgeMessage::ForLog(ss));
    if (AdsManagerInfo* bridge = AdsManagerInfo::Instance()) bridge->ReceiveJavaMessage(ss);
}

void ExActivityListener::CallMethod(const std::string& name) {
    AdsManagerInfo* bridge = AdsManagerInfo::Instance();
    if (!bridge) return;
    // Names must match exactly, including case.
    if (name == "ReceiveVideoReward")
        bridge->ReceiveVideoReward();
    else if (name == "ReceiveVideoFail")
        bridge->ReceiveVideoFail();
    else if (name == "ShowVideoCallBack")
        bridge->ShowVideoCallBack();
    else
        vx::Log::Warning("The host called an unknown bridge method: " +
                         BridgeMessage::ForLog(name));
}
