#include "game/ui/UI_GameOver.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "game/services/SocialManager.h"
#include "game/services/SocialServices.h"

void UI_GameOver::Awake() {
    if (m_content) m_content->SetActive(false);
    m_pictureSub =
        vx::Subscription(SocialServices::OnGameOverPicture, [this](const vx::TexturePtr& cut) {
            vx::Image* picture = m_picture.Get();
            if (!picture) return;
            picture->texture = cut;
            if (vx::Transform* frame = picture->transform().Parent())
                frame->gameObject().SetActive(true);
        });
}

bool UI_GameOver::IsShown() const {
    return m_content && m_content->ActiveSelf();
}

void UI_GameOver::Show() {
    vx::Log::Info("游戏结束===================");
    if (m_content) m_content->SetActive(true);
    if (m_animator && !m_appearClip.empty()) m_animator->Play(m_appearClip);
    if (m_sideButtons) m_sideButtons->SetActive(false);
}

void UI_GameOver::ShowInstant() {
    if (m_content) m_content->SetActive(true);
    if (m_animator && !m_appearInstantclip.empty()) m_animator->Play(m_appearInstantclip);
    if (m_sideButtons) m_sideButtons->SetActive(false);
}

void UI_GameOver::Hide() {
    if (m_animator && !m_disappearClip.empty()) m_animator->Play(m_disappearClip);
}

void UI_GameOver::Share() {
    if (SocialServices* social = SocialServices::Instance()) social->Share();
}

void UI_GameOver::OpenLeaderboards() {
    SocialManager::ShowLeaderboardUI();
}
