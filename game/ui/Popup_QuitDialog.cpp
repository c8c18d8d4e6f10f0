#include "game/ui/Popup_QuitDialog.h"

#include "engine/platform/Log.h"
#include "game/ui/PopupManager.h"

void Popup_QuitDialog::Open() {
    // Replaces the base step entirely: nothing is shown and the back key keeps its action.
    vx::Log::Info("显示退出界面------------------------");
}

void Popup_QuitDialog::Cancel() {
    if (PopupManager* manager = m_popupManager.Get()) manager->CloseTopPopup();
}
