/*
 * Connects the galaxy map's events to the labels, popup and screen fades drawn over it. Awake
 * gathers the child panels and subscribes to the map; each star that announces itself then gets a
 * label, which is kept in m_ssIndicators. Zooming, dragging, the technology toggle and the ship's
 * launch are passed on to those labels. LateUpdate sorts them by depth and lets them follow their
 * stars. A duplicate instance takes no map subscriptions, so those events are not handled twice.
 */
#include "game/ui/UI_Galaxy.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/galaxy/GalaxyCamera.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/PinchZoom.h"
#include "game/ui/ButtonToggleInventions.h"
#include "game/flight/CanvasProjection.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_SolarSystemFound.h"
#include "game/ui/UI_GalaxyIndicators.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_HUD.h"

namespace {
constexpr float kFade = 0.5f;
const glm::vec4 kBlack{0, 0, 0, 1};
const glm::vec4 kClear{0, 0, 0, 0};
}  // namespace

void UI_Galaxy::Awake() {
    SingletonBehaviour::Awake();
    m_popupManager = gameObject().GetComponentInChildren<::PopupManager>(true);
    m_popupSolarSystem = gameObject().GetComponentInChildren<Popup_SolarSystemFound>(true);
    m_main = gameObject().GetComponentInChildren<UI_GalaxyMain>(true);
    m_ssIndicators.clear();
    if (IsDuplicate()) return;
    // Drops earlier subscriptions before adding new ones, so a repeated Awake would not handle an
    // event twice.
    m_mapSubs.clear();
    m_mapSubs.emplace_back(GalaxySolarSystemStar::OnInitialized, [this](GalaxySolarSystemStar* star) {
        InstantiateSolarSystemIndicator(star);
    });
    m_mapSubs.emplace_back(GalaxySolarSystemStar::OnUndiscoveredSelected,
                           [this](vx::Transform* node) { ShowUndiscovered(node); });
    // The flag is true when the drag ends and false when it begins, which is why SetDragging
    // treats true as "enable again".
    m_mapSubs.emplace_back(GalaxyCamera::OnMapDrag,
                           [this](bool released) { SetDragging(released); });
    m_mapSubs.emplace_back(GalaxySolarSystemManager::OnGalaxyShipLaunched, [this] {
        OnLaunchGalaxyShip();
        if (UI_HUD* hud = vx::GameObject::FindObjectOfType<UI_HUD>()) hud->Hide(false);
    });
    m_mapSubs.emplace_back(GalaxySolarSystemManager::OnSolarSystemFound,
                           [this](const GameSave::SolarSystemData& data, bool& shown) {
                               // The flag is shared with whoever raised the event. If it is
                               // already set, the discovery has been presented and no second popup
                               // opens; if the popup or its manager is missing, it stays unset so
                               // the raiser can tell that nothing was shown.
                               if (shown || !m_popupSolarSystem || !m_popupManager) return;
                               m_popupSolarSystem->Initialize(data);
                               m_popupManager->OpenPopup(m_popupSolarSystem.Get(), false);
                               shown = true;
                           });
    m_mapSubs.emplace_back(GalaxySolarSystemManager::OnSolarSystemEntering,
                           [this] { OnLoadSolarSystem(); });
}

void UI_Galaxy::OnEnable() {
    // Held only while the component is enabled, unlike the map subscriptions from Awake, which
    // continue while it is disabled.
    m_zoomSub = vx::Subscription(PinchZoom::OnZoom, [this] { OnZoom(); });
    m_toggleSub = vx::Subscription(ButtonToggleInventions::OnShowInventions, [this](bool tech) {
        if (tech)
            ShowTechIndicators();
        else
            ShowDefaultIndicators();
    });
}

void UI_Galaxy::OnDisable() {
    // Assigning an empty subscription releases the old one.
    m_zoomSub = {};
    m_toggleSub = {};
}

void UI_Galaxy::Start() {
    if (IsDuplicate()) return;
    if (UI_Generic* generic = UI_Generic::Instance()) generic->Fade(kBlack, kClear, kFade, false);
    // Applies the camera's present height to the labels that exist by now, without waiting for the
    // first zoom event.
    OnZoom();
}

void UI_Galaxy::InstantiateSolarSystemIndicator(GalaxySolarSystemStar* star) {
    if (!m_solarSystemIndicatorModel || !m_indicatorParent || !star) return;
    vx::GameObject* obj = m_solarSystemIndicatorModel(&m_indicatorParent->transform());
    if (!obj) return;
    // Clears the template's own scale and offset under the new parent; Follow takes care of the
    // position afterwards.
    obj->transform().SetLocalScale(glm::vec3(1));
    obj->transform().SetLocalPosition(glm::vec3(0));
    auto* indicator = obj->GetComponent<UI_SolarSystemIndicator>();
    if (!indicator) return;
    indicator->Initialize(star);
    m_ssIndicators.emplace_back(indicator);
}

void UI_Galaxy::ShowUndiscovered(vx::Transform* node) {
    if (m_undiscoveredIndicator) m_undiscoveredIndicator->Show(node);
}

void UI_Galaxy::SetDragging(bool enabled) {
    // Buttons stop receiving touches during a drag and get them back on release, so moving the map
    // does not press them.
    if (m_main) m_main->SetButtonsRaycastEnabled(enabled);
    for (const auto& i : m_ssIndicators) {
        // Hidden labels are told neither the start nor the end of a drag.
        if (!i || !i->Shown()) continue;
        if (enabled)
            i->OnEndDrag();
        else
            i->OnBeginDrag();
    }
}

void UI_Galaxy::OnLaunchGalaxyShip() {
    // The labels are only deactivated and stay in m_ssIndicators.
    for (const auto& i : m_ssIndicators)
        if (i) i->gameObject().SetActive(false);
    if (m_undiscoveredIndicator) m_undiscoveredIndicator->gameObject().SetActive(false);
    if (m_main) m_main->Hide();
}

void UI_Galaxy::OnLoadSolarSystem() {
    if (UI_Generic* generic = UI_Generic::Instance()) generic->Fade(kClear, kBlack, kFade, true);
}

void UI_Galaxy::ShowDefaultIndicators() {
    for (const auto& i : m_ssIndicators)
        if (i) i->ShowDefault();
}

void UI_Galaxy::ShowTechIndicators() {
    for (const auto& i : m_ssIndicators)
        if (i) i->ShowTech();
}

glm::vec2 UI_Galaxy::GetCanvasPositionFromWorld(const glm::vec3& position) const {
    GalaxyCamera* camera = GalaxyCamera::Instance();
    vx::Camera* cam = camera ? camera->Camera() : nullptr;
    // Without a camera the result is the zero point, which callers cannot tell apart from a real
    // projection to that point.
    return cam ? WorldToCanvasPoint(*cam, position) : glm::vec2(0);
}

void UI_Galaxy::OnZoom() {
    GalaxyCamera* camera = GalaxyCamera::Instance();
    if (!camera) return;
    // A camera exactly at the threshold height still counts as zoomed in.
    const bool zoomedOut = camera->transform().Position().y > m_zoomedOutHeight;
    for (const auto& i : m_ssIndicators)
        if (i) i->SetZoomedOut(zoomedOut);
}

void UI_Galaxy::LateUpdate() {
    // Farther stars' labels first, so the nearest label ends up on top.
    std::vector<UI_SolarSystemIndicator*> order;
    // Collects only labels that still exist, so destroyed ones drop out here without being erased
    // from m_ssIndicators.
    for (const auto& i : m_ssIndicators)
        if (i) order.push_back(i.Get());
    // Larger depths come first: 30, 10 and 20 become 30, 20, 10, and the label at 10 is drawn
    // last. The stable sort keeps equal depths in creation order, so ties do not swap between
    // frames and force needless moves.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
        return a->ParentDepth() > b->ParentDepth();
    });
    // Moving a label among its siblings redraws the interface: only when the order changed.
    if (order != m_drawOrder) {
        // Sending each label to the end in turn leaves the siblings in exactly this order.
        for (UI_SolarSystemIndicator* i : order) i->transform().SetAsLastSibling();
        // The stored pointers are only compared, never followed, so they may outlast the labels
        // they came from.
        m_drawOrder = order;
    }
    // Runs every frame, even when the order is unchanged, because the camera can move without
    // changing which star is nearer.
    for (UI_SolarSystemIndicator* i : order) i->Follow();
}
