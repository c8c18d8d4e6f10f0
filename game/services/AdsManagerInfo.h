#pragma once
// The bridge to the application that hosts the game: it registers a listener with the host,
// sends it small JSON commands keyed by "cmd", and turns the host's replies into the pending
// success or failure action. One object for the whole run (it survives scene loads).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/services/BridgeMessage.h"

namespace vx {
class HostActivity;
}
class ExActivityListener;

class AdsManagerInfo : public vx::Component {
  public:
    using Action = std::function<void()>;

    static AdsManagerInfo* Instance() { return s_instance.Get(); }

    // Settings.
    // While false the bridge sends nothing and does not register with the host.
    bool isOpen = true;
    // Host name (and optional port) of the configuration server of RequestServer; empty: the
    // request is skipped with a log line.
    static inline std::string m_switchServerHost;

    bool hasInit = false;
    vx::Ref<vx::HostActivity> jo;  // the host's current activity

    // Game → host. Each stores its action in the pending slot it names, replacing what was there.
    void PlayAdsVideo(Action onSuccessful);
    void PlayAdsVideoFail(Action onFail);
    void AddInsertScreenAds(Action onSuccessful);
    void ShowBanner(Action onSuccessful);
    void HideBanner(Action onSuccessful);
    void Click_Yinsi(Action onSuccessful);

    // Host → game.
    void ReceiveJavaMessage(const std::string& mes);
    void ReceiveVideoReward();
    void ReceiveVideoFail();
    void ShowVideoCallBack();

    // The remote switch request (never started by the game itself).
    vx::Sequence RequestServer();

    bool HasPendingSuccess() const { return static_cast<bool>(onRewardedSuccessful); }
    bool HasPendingFailure() const { return static_cast<bool>(onRewardedFail); }
    // A confirmed video's reward is on its way (the 2 s wait runs).
    bool VideoCallbackRunning() const;

    // Every reply to a video (code 8), with whether the host says it paid: the ads manager hears
    // of failed videos here, since no reply of the host fires the failure slot for them.
    static inline vx::Event<bool> OnVideoClosed;

    // The last messages each way, oldest first.
    static constexpr std::size_t kLogLength = 20;
    static const std::deque<std::string>& SentLog() { return s_sent; }
    static const std::deque<std::string>& ReceivedLog() { return s_received; }
    static void ClearLogs();

    AdsManagerInfo();
    ~AdsManagerInfo() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void checkInit();
    void sendToNative(const BridgeFields& map);
    vx::Sequence VideoCallBacke();
    // A video confirmed in the last two seconds before the game quits is paid now, so what the
    // player earned is in the save when the game stops.
    void PayWaitingRewardsNow();
    static void Fire(Action& slot);
    static void Remember(std::deque<std::string>& log, std::string text);

    Action onRewardedSuccessful;
    Action onRewardedFail;
    std::vector<vx::SequenceHandle> m_videoCallBacks;
    vx::Subscription m_quitSub;
    std::unique_ptr<ExActivityListener> m_listener;

    static inline vx::Ref<AdsManagerInfo> s_instance;
    static inline std::deque<std::string> s_sent;
    static inline std::deque<std::string> s_received;
};
