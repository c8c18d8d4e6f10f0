#include "game/scenes/ServicesBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/PushNotifications.h"

void BuildServices() {
    // The host first: the bridge looks it up when it wakes.
    vx::DesktopHost::Install();
    if (!AdsManagerInfo::Instance())
        vx::GameObject::Create("AdsManagerInfo")->AddComponent<AdsManagerInfo>();
    if (!PushNotifications::Instance())
        vx::GameObject::Create("PushNotifications")->AddComponent<PushNotifications>();
}
