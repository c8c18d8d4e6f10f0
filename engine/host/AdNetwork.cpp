#include "engine/host/AdNetwork.h"

namespace vx {

namespace {
int g_preloads = 0;
int g_backPresses = 0;
}  // namespace

bool SdkAd::IsValidPlacementId(std::string_view id) {
    if (id.size() != 11) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void SdkAd::LoadAd() {
    ++m_loads;
    m_loaded = IsValidPlacementId(m_request.placementId);
    // Held here: a listener may drop this ad (and with it the listener) from inside a callback,
    // so nothing of this object is touched after the call.
    std::shared_ptr<AdListener> listener = m_listener;
    if (!listener) return;
    if (m_loaded)
        listener->OnLoad();
    else
        listener->OnError("invalid placement id \"" + m_request.placementId + "\"");
}

void AdMediation::PreloadRewardedVideo() {
    ++g_preloads;
}
void AdMediation::OnBackPressed() {
    ++g_backPresses;
}
int AdMediation::Preloads() {
    return g_preloads;
}
int AdMediation::BackPresses() {
    return g_backPresses;
}
void AdMediation::Reset() {
    g_preloads = g_backPresses = 0;
}

}  // namespace vx
