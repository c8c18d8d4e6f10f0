#pragma once
// The advertising packages the game prepares at start-up: a mediation package that pre-loads a
// rewarded video and takes the device back key, and an SDK whose rewarded-video and
// interstitial ad objects are built from a request (placement id, user id), take a listener and
// can be reloaded. On a desktop the videos themselves come from the host (DesktopHost); these
// objects only load, so the game's start-up keeps its shape: a load succeeds for a well-formed
// placement id (11 lowercase hexadecimal characters) and reports an error otherwise.

#include <memory>
#include <string>
#include <string_view>

namespace vx {

struct AdRequest {
    std::string placementId;
    std::string userId;
};

// The SDK's callbacks, in the order of its listener interface.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void OnError(const std::string& error) = 0;
    virtual void OnLoad() = 0;
    virtual void OnAdShow(const std::string& ad) = 0;
    virtual void OnAdClick(const std::string& ad) = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnVideoError(const std::string& error) = 0;
};

// One ad object of the SDK (a rewarded video or an interstitial).
class SdkAd {
  public:
    enum class Kind { RewardVideo, Interstitial };
    SdkAd(Kind kind, AdRequest request) : m_kind(kind), m_request(std::move(request)) {}

    Kind GetKind() const { return m_kind; }
    const AdRequest& Request() const { return m_request; }
    void SetListener(std::shared_ptr<AdListener> listener) { m_listener = std::move(listener); }
    AdListener* Listener() const { return m_listener.get(); }
    // Loads (again); the listener hears OnLoad or OnError before this returns.
    void LoadAd();
    int LoadCount() const { return m_loads; }
    bool Loaded() const { return m_loaded; }

    static bool IsValidPlacementId(std::string_view id);

  private:
    Kind m_kind;
    AdRequest m_request;
    std::shared_ptr<AdListener> m_listener;
    int m_loads = 0;
    bool m_loaded = false;
};

class AdMediation {
  public:
    static void PreloadRewardedVideo();
    // The device back key, which the mediation package may use to close what it shows.
    static void OnBackPressed();
    static int Preloads();
    static int BackPresses();
    static void Reset();
};

}  // namespace vx
