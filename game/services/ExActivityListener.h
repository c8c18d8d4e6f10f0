#pragma once
// What the bridge registers with the host: the host replies through sendToVemra, and may call
// the bridge's entry points by name.

#include <string>

#include "engine/host/HostActivity.h"

class ExActivityListener : public vx::HostListener {
  public:
    void sendToVemra(const std::string& ss) override;
    // "ReceiveVideoReward", "ReceiveVideoFail" and "ShowVideoCallBack"; other names are logged.
    void CallMethod(const std::string& name) override;
};
