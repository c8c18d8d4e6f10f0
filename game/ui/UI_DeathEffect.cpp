/*
 * On death, starts a colour fade and an endless loop of cries side by side, plus the snow. Neither
 * the fade nor the cries depend on the other, so a missing image stops only the tint.
 */
#include "game/ui/UI_DeathEffect.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/frame/Constants.h"

void UI_DeathEffect::Awake() {
    if (m_fadeImage) m_fadeImage->gameObject().SetActive(false);
}

void UI_DeathEffect::OnDeath() {
    m_died = true;
    StartSequence(DoFade());
    StartSequence(CryLoop());
    if (m_particleSnow) m_particleSnow->Play();
}

vx::Sequence UI_DeathEffect::DoFade() {
    if (!m_fadeImage) co_return;
    m_fadeImage->gameObject().SetActive(true);
    // A fade time of zero or less counts as 1 second, which avoids dividing by zero. With the
    // default colours, t = 0.5 gives an alpha of 0.225.
    for (float t = 0; t <= 1.0f; t += vx::Time::DeltaTime() / (m_fadeTime > 0 ? m_fadeTime : 1)) {
        if (m_fadeImage) m_fadeImage->color = m_startColor + (m_endColor - m_startColor) * t;
        co_await vx::NextFrame{};
    }
}

vx::Sequence UI_DeathEffect::CryLoop() {
    float volume = 0.05f;
    auto& cries = AudioMaster::Generic.Cry;
    for (;;) {
        co_await vx::WaitSeconds{Constants::GetTrueRandomFloat(2, 5)};
        // The wait comes before this test, so an empty list still yields on each pass instead of
        // spinning forever.
        if (cries.empty()) continue;
        AudioClipData& cry = cries[std::size_t(Constants::GetTrueRandomInt(0, int(cries.size())))];
        // The raised volume stays on the shared record, as the next explosion will hear.
        cry.Volume = volume;
        if (AudioManager* am = AudioManager::Instance()) am->PlaySFX(cry);
        volume += 0.05f;
    }
}
