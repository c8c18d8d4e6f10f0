#include "game/ui/UI_Main.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "game/flight/MainInputButton.h"
#include "game/services/AdsManagerInfo.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UiNodes.h"

void UI_Main::Start() {
    SetNodeShown(m_capsulesButton, true);
}

void UI_Main::Show() {
    if (!m_hidden) return;
    if (m_animator && !m_appearClip.empty())
        m_animator->Play(m_appearClip);
    else if (m_content)
        m_content->SetActive(true);
    m_hidden = false;
}

void UI_Main::Hide(bool instant) {
    if (m_hidden) return;
    if (m_animator && !m_disappearClip.empty()) {
        if (instant) {
            m_animator->StopAtEnd(m_disappearClip);
        } else {
            m_animator->Play(m_disappearClip);
        }
    } else if (m_content) {
        m_content->SetActive(false);
    }
    m_hidden = true;
}

// The capsule selection panel belongs to the capsule screens; the flag and the tap-to-start
// label already follow it, so the tap button's behaviour is final.
void UI_Main::ShowCapsuleSelection() {
    Hide(false);
    m_capsuleSelectionEnabled = true;
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (MainInputButton* b = ui->MainInputButton()) b->SetTapToStartEnabled(false);
}

void UI_Main::HideCapsuleSelection() {
    Show();
    m_capsuleSelectionEnabled = false;
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (MainInputButton* b = ui->MainInputButton()) b->SetTapToStartEnabled(true);
}

void UI_Main::Click_YinsiButton() {
    if (AdsManagerInfo* bridge = AdsManagerInfo::Instance()) bridge->Click_Yinsi([] {});
}
