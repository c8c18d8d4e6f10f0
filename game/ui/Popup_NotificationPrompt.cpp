/*
 * Stores the player's answer in the save and asks the manager to close; of the two answers only
 * Accept initialises PushNotifications, before saving the setting.
 */
#include "game/ui/Popup_NotificationPrompt.h"

#include "game/frame/GameSave.h"
#include "game/services/PushNotifications.h"
#include "game/ui/PopupManager.h"

void Popup_NotificationPrompt::Accept() {
    PushNotifications::Initialize();
    GameSave::SetNotificationsEnabled(true);
    if (PopupManager* manager = m_popupManager.Get()) manager->CloseTopPopup();
}

void Popup_NotificationPrompt::Decline() {
    GameSave::SetNotificationsEnabled(false);
    if (PopupManager* manager = m_popupManager.Get()) manager->CloseTopPopup();
}
