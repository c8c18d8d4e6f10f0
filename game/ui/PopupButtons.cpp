/*
 * Connects button clicks to PopupManager while the components are enabled. The opener looks up its
 * manager by screen at each click; the closer keeps the manager found among its parents on waking.
 */
#include "game/ui/PopupButtons.h"

#include "game/widgets/BetterButton.h"
#include "game/ui/PopupManager.h"

void PopupOpenButton::Awake() {
    m_button = GetComponent<BetterButton>();
}

void PopupOpenButton::OnEnable() {
    if (m_button) m_clickSub = vx::Subscription(m_button->OnClick, [this] { Open(); });
}

void PopupOpenButton::OnDisable() {
    m_clickSub.Reset();
}

void PopupOpenButton::Open() {
    PopupManager* manager = nullptr;
    // A stored value outside these cases leaves the manager null, and nothing opens.
    switch (m_parent) {
        case Popup::Parent::SolarSystem:
        case Popup::Parent::Galaxy:
        case Popup::Parent::Generic:
            manager = PopupManager::Of(m_parent);
            break;
    }
    if (!manager) return;
    // False keeps the current popup on the stack, so it comes back when the new one closes.
    if (Popup* popup = manager->GetPopupByType(m_popup)) manager->OpenPopup(popup, false);
}

void PopupCloseButton::Awake() {
    m_popupManager = gameObject().GetComponentInParent<PopupManager>();
    m_button = GetComponent<BetterButton>();
}

void PopupCloseButton::OnEnable() {
    if (m_button) m_clickSub = vx::Subscription(m_button->OnClick, [this] { Close(); });
}

void PopupCloseButton::OnDisable() {
    m_clickSub.Reset();
}

void PopupCloseButton::Close() {
    if (m_popupManager) m_popupManager->CloseTopPopup();
}
