/*
 * Carries commands to the host application and its replies back. A request stores its action in
 * one of two slots and sends a numbered command; ReceiveJavaMessage decodes the reply and fires or
 * keeps the slot. For a rewarded video the success action starts a two-second sequence that pays
 * through AdManager, or the payment comes at once if the game quits first. Awake must run before a
 * request can reach the host, since it finds the host and registers the listener. RequestServer
 * stands apart and fetches a switch response by a form post.
 */
#include "game/services/AdsManagerInfo.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostActivity.h"
#include "engine/host/HttpFormPost.h"
#include "engine/platform/Log.h"
#include "game/economy/IncomeManager.h"
#include "game/services/AdManager.h"
#include "game/services/Const.h"
#include "game/services/ExActivityListener.h"

namespace {

// How long the game waits after the host confirms a video before it pays the reward.
constexpr float kRewardDelaySeconds = 2.0f;
constexpr const char* kSwitchPath = "/s/SwitchingState.aspx";

BridgeFields Command(int code) {
    return {{"cmd", std::to_string(code)}};
}

}  // namespace

AdsManagerInfo::AdsManagerInfo() = default;
AdsManagerInfo::~AdsManagerInfo() = default;

void AdsManagerInfo::Awake() {
    if (AdsManagerInfo* live = Instance(); live && live != this) {
        // One bridge for the run: a second would register a second listener and init twice.
        vx::GameObject::Destroy(&gameObject());
        // Leaves before registering anything; the duplicate's OnDestroy then finds that s_instance
        // is not itself and keeps the live bridge in place.
        return;
    }
    s_instance = vx::Ref<AdsManagerInfo>(this);
    // Only a root object is marked to survive scene loads; a child lives as long as its parent.
    if (!gameObject().transform().Parent()) gameObject().DontDestroyOnLoad();
    // Subscribed even when the bridge is closed, since ShowVideoCallBack does not look at isOpen.
    m_quitSub = vx::Subscription(vx::Application::OnQuitting, [this] { PayWaitingRewardsNow(); });
    if (!isOpen) return;
    jo = vx::Ref<vx::HostActivity>(vx::HostPlayer::currentActivity());
    if (jo) {
        m_listener = std::make_unique<ExActivityListener>();
        // The host gets a plain pointer while m_listener owns the object, so OnDestroy has to take
        // it back before the listener dies.
        jo->setListener(m_listener.get());
    } else {
        vx::Log::Warning("No host application is attached: the bridge's commands go nowhere.");
    }
    checkInit();
}

void AdsManagerInfo::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
    // Only this bridge's own listener is removed; one that has replaced it stays registered.
    if (jo && m_listener && jo->Listener() == m_listener.get()) jo->setListener(nullptr);
}

void AdsManagerInfo::checkInit() {
    vx::Log::Info(std::string("==================================checkInit ") +
                  (hasInit ? "True" : "False"));
    if (hasInit) return;
    hasInit = true;
    sendToNative(
        {{"cmd", std::to_string(Const::NATIVE_CMD_INIT_AD)},
         {"exit", std::string(Const::forceToExit ? Const::FLAG_TRUE : Const::FLAG_FALSE)}});
}

void AdsManagerInfo::sendToNative(const BridgeFields& map) {
    if (!isOpen) return;
    const std::string text = BridgeMessage::Encode(map);
    Remember(s_sent, text);
    if (vx::HostActivity* host = jo.Get())
        host->receiveVemraMessage(text);
    else
        vx::Log::Warning("No host application to send to: " + text);
}

void AdsManagerInfo::PlayAdsVideo(Action onSuccessful) {
    if (!isOpen) return;
    // Stored before the command goes out, as the host could answer within the call. Videos,
    // interstitials and banners share this slot, so a banner request made while a video is pending
    // replaces the video's action.
    onRewardedSuccessful = std::move(onSuccessful);
    sendToNative(Command(Const::CMD_SHOW_VIEDO));
}

void AdsManagerInfo::PlayAdsVideoFail(Action onFail) {
    if (!isOpen) return;
    onRewardedFail = std::move(onFail);
    sendToNative(Command(Const::CMD_SHOW_VIEDO_FAIL));
}

void AdsManagerInfo::AddInsertScreenAds(Action onSuccessful) {
    if (!isOpen) return;
    onRewardedSuccessful = std::move(onSuccessful);
    sendToNative(Command(Const::CMD_SHOW_INTERSTITIAL));
}

void AdsManagerInfo::ShowBanner(Action onSuccessful) {
    if (!isOpen) return;
    onRewardedSuccessful = std::move(onSuccessful);
    sendToNative(Command(Const::CMD_SHOW_BANNER));
}

void AdsManagerInfo::HideBanner(Action onSuccessful) {
    if (!isOpen) return;
    onRewardedSuccessful = std::move(onSuccessful);
    sendToNative(Command(Const::CMD_HIDE_BANNER));
}

void AdsManagerInfo::Click_Yinsi(Action onSuccessful) {
    if (!isOpen) return;
    onRewardedSuccessful = std::move(onSuccessful);
    sendToNative(Command(Const::CMD_CLICK_YINSI));
}

void AdsManagerInfo::Fire(Action& slot) {
    // Cleared before it runs, so the action may store a new one.
    Action action = std::move(slot);
    // A moved-from std::function may still hold something, so the slot is emptied explicitly.
    slot = nullptr;
    if (action) action();
}

void AdsManagerInfo::ReceiveJavaMessage(const std::string& mes) {
    Remember(s_received, BridgeMessage::ForLog(mes));
    const std::optional<BridgeFields> fields = BridgeMessage::Parse(mes);
    if (!fields) {
        vx::Log::Warning("======================ReceiveJavaMessage erro " +
                         BridgeMessage::ForLog(mes));
        return;
    }
    const std::optional<std::string> cmd = BridgeMessage::Get(*fields, "cmd");
    if (!cmd) return;
    const std::optional<int> code = BridgeMessage::ParseCode(*cmd);
    if (!code) {
        vx::Log::Info("Host reply with an unreadable command ignored: " +
                      BridgeMessage::ForLog(mes));
        return;
    }
    // A missing flag compares unequal to the string, so it counts as not paid.
    const bool flagTrue = BridgeMessage::Get(*fields, Const::FLAG) == std::string(Const::FLAG_TRUE);
    if (*code == Const::CMD_CLOSE_INTERSTITIAL) {
        // Unlike a video, a closed interstitial settles at once: a false flag uses up the failure
        // action, and the success action stays stored.
        Fire(flagTrue ? onRewardedSuccessful : onRewardedFail);
    } else if (*code == Const::CMD_CLOSE_VIEDO) {
        // A video that did not pay leaves both actions pending: the player may try again.
        if (flagTrue) Fire(onRewardedSuccessful);
        // Sent for both outcomes. With flag 1 the success action has run by now and AdManager
        // ignores the event; with any other flag AdManager runs the popup's failure action if a
        // request is pending.
        OnVideoClosed.Invoke(flagTrue);
    }
}

void AdsManagerInfo::ReceiveVideoReward() {
    Fire(onRewardedSuccessful);
}

void AdsManagerInfo::ReceiveVideoFail() {
    Fire(onRewardedFail);
}

void AdsManagerInfo::ShowVideoCallBack() {
    // Finished waits are dropped here, so the list does not grow with each video.
    std::erase_if(m_videoCallBacks, [](const vx::SequenceHandle& h) { return !h.IsRunning(); });
    m_videoCallBacks.push_back(StartSequence(VideoCallBacke()));
}

bool AdsManagerInfo::VideoCallbackRunning() const {
    return std::any_of(m_videoCallBacks.begin(), m_videoCallBacks.end(),
                       [](const vx::SequenceHandle& h) { return h.IsRunning(); });
}

void AdsManagerInfo::PayWaitingRewardsNow() {
    int waiting = 0;
    for (const vx::SequenceHandle& h : m_videoCallBacks)
        if (h.IsRunning()) {
            // Stopped before it is paid, or the wait could pay the same reward again.
            h.Stop();
            ++waiting;
        }
    m_videoCallBacks.clear();
    if (waiting == 0) return;
    vx::Log::Info("The game quits while a confirmed video waits for its reward; paid now.");
    // Paid after the loop, so a reward that starts another wait cannot change the list while it is
    // walked. Two running waits give two payments.
    for (int i = 0; i < waiting; ++i) AdManager::PayReward();
    // The quit has stored the boost timers already, or stores them after this; either way they
    // must hold a boost paid just now.
    IncomeManager::SaveBoostTimers();
}

vx::Sequence AdsManagerInfo::VideoCallBacke() {
    vx::Log::Info("等待2秒钟啊啊啊啊啊啊啊啊啊啊啊");
    co_await vx::WaitSeconds{kRewardDelaySeconds};
    AdManager::PayReward();
}

vx::Sequence AdsManagerInfo::RequestServer() {
    if (m_switchServerHost.empty()) {
        vx::Log::Info("No configuration server is set: the switch request is skipped.");
        co_return;
    }
    const std::string url = vx::HttpFormPost::HttpsUrl(m_switchServerHost, kSwitchPath);
    if (url.empty()) {
        vx::Log::Error("The configuration server setting is not a plain host name: " +
                       BridgeMessage::ForLog(m_switchServerHost));
        co_return;
    }
    // Lives in the coroutine's frame, so the transfer survives the suspension below and the plain
    // pointer to it stays valid.
    std::unique_ptr<vx::HttpFormPost> post =
        vx::HttpFormPost::Start(url, {{"gameid", std::to_string(Const::GAME_ID)},
                                      {"platid", std::to_string(Const::PLAT_ID)},
                                      {"versionnumber", std::to_string(Const::VERSION_CODE)}});
    // A named awaitable holding a plain pointer: GCC 12 destroys non-trivial temporaries of a
    // co_await expression twice.
    vx::HttpFormPost* transfer = post.get();
    vx::WaitUntil finished{[transfer] { return transfer->Poll(); }};
    co_await finished;
    const vx::HttpResponse& response = post->Response();
    if (!response.ok) {
        vx::Log::Error(response.error);
        co_return;
    }
    // A completed transfer can still be a refusal: 404 stops here, 200 goes on to be applied.
    if (response.status >= 400) {
        vx::Log::Error("The configuration server answered HTTP " + std::to_string(response.status));
        co_return;
    }
    vx::Log::Info("===================" + BridgeMessage::ForLog(response.body));
    BridgeMessage::ApplySwitchResponse(response.body);
}

void AdsManagerInfo::Remember(std::deque<std::string>& log, std::string text) {
    // Added first, then trimmed: with 20 entries stored, the 21st pushes out the oldest.
    log.push_back(std::move(text));
    while (log.size() > kLogLength) log.pop_front();
}

void AdsManagerInfo::ClearLogs() {
    s_sent.clear();
    s_received.clear();
}
