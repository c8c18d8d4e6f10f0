/*
 * Runs one popup's opening and closing. Each raises the shared acting flag in PopupManager, plays
 * its clip and starts a sequence that lowers the flag once the animator stops. Start must run
 * before Open has any effect, unless SetReadiness is used. PopupManager decides which popup is on
 * top and calls Open and Close; this code does not touch the stack.
 */
#include "game/ui/Popup.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/platform/Log.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"

std::string_view Popup::TypeName(Type type) {
    switch (type) {
#define VX_POPUP_TYPE_NAME(name, value) \
    case Type::name:                    \
        return #name;
        VX_POPUP_TYPES(VX_POPUP_TYPE_NAME)
#undef VX_POPUP_TYPE_NAME
    }
    // Reached for a value outside the list, such as the unused 12.
    return "Unknown";
}

// Registers raw pointers, so the destructor must remove them again; PopupManager::Start walks this
// list.
Popup::Popup() { s_all.push_back(this); }
Popup::~Popup() { std::erase(s_all, this); }

void Popup::Start() {
    m_popupManager = gameObject().GetComponentInParent<PopupManager>();
    if (!m_popupManager) vx::Log::Error("Couldn't find Popup Manager!");
    if (m_animator) SetClips(m_animator.Get(), m_appearAnimation, m_disappearAnimation);
    // Hiding the content would then switch off the popup's own node, and with it the sequences
    // that run on it.
    if (m_content.Get() == &gameObject())
        vx::Log::Error(
            "Popup Content node cannot be the same than the Popup itself. Define a child under "
            "this one.");
    m_readyToOpen = true;
    if (m_content) m_content->SetActive(false);
}

// A null clip keeps the one already set, but the animator is replaced even by null.
void Popup::SetClips(vx::AnimationPlayer* animator, std::shared_ptr<const vx::AnimationClip> appear,
                     std::shared_ptr<const vx::AnimationClip> disappear) {
    m_animator = animator;
    if (appear) {
        m_appearAnimation = std::move(appear);
        if (animator) animator->AddClip(m_appearAnimation);
    }
    if (disappear) {
        m_disappearAnimation = std::move(disappear);
        if (animator) animator->AddClip(m_disappearAnimation);
    }
}

bool Popup::HasClip(const std::shared_ptr<const vx::AnimationClip>& clip) const {
    return clip && m_animator;
}

void Popup::PlayAnimation(const std::shared_ptr<const vx::AnimationClip>& clip) {
    if (HasClip(clip)) m_animator->Play(clip->Name());
}

void Popup::StopOnGoingRoutine() {
    if (m_onGoingRoutine.IsRunning()) StopSequence(m_onGoingRoutine);
    m_onGoingRoutine = {};
}

bool Popup::IsShown() const {
    return m_content && m_content->ActiveSelf();
}

void Popup::Open() {
    if (!ReadyToOpen()) return;
    if (m_content) m_content->SetActive(true);
    PopupManager::SetPopupActing(true);
    PlayAnimation(m_appearAnimation);
    // An interrupted open or close must not go on and lower the flag, or hide the content, during
    // the new one.
    StopOnGoingRoutine();
    m_acting = true;
    if (gameObject().ActiveInHierarchy())
        m_onGoingRoutine = StartSequence(OpenSequence());
    else
        FinishActing();
    // Back goes through the manager so that the stack is updated too; the captured reference is
    // checked because the manager may be gone by then.
    UI_Generic::OnBackButton = [manager = m_popupManager] {
        if (manager) manager->CloseTopPopup();
    };
}

void Popup::Close() {
    PopupManager::SetPopupActing(true);
    PlayAnimation(m_disappearAnimation);
    StopOnGoingRoutine();
    m_acting = true;
    if (gameObject().ActiveInHierarchy()) {
        m_onGoingRoutine = StartSequence(CloseSequence());
    } else {
        // A popup whose node was switched off cannot animate: it closes at once.
        FinishActing();
        if (m_content) m_content->SetActive(false);
    }
}

void Popup::FinishActing() {
    m_acting = false;
    PopupManager::SetPopupActing(false);
}

vx::Sequence Popup::OpenSequence() {
    if (HasClip(m_appearAnimation)) {
        while (m_animator && m_animator->IsPlaying()) co_await vx::NextFrame{};
    }
    FinishActing();
}

// Without a clip there is no wait. The content is hidden last, so it stays visible throughout the
// animation.
vx::Sequence Popup::CloseSequence() {
    if (HasClip(m_disappearAnimation)) {
        while (m_animator && m_animator->IsPlaying()) co_await vx::NextFrame{};
    }
    FinishActing();
    if (m_content) m_content->SetActive(false);
}

// CloseTopPopup starts this on the popup beneath, which must wait for the closing one to release
// the flag.
vx::Sequence Popup::OpenWhenIdle() {
    // A named awaiter: GCC 12 destroys a temporary one twice.
    vx::WaitWhile idle{[] { return PopupManager::IsPopupActing; }};
    co_await idle;
    Open();
}

void Popup::OnDisable() {
    // The open or close sequence ends with its object; left set, the shared flag would block
    // every popup and every flight tap for the rest of the process.
    if (m_acting) FinishActing();
    m_onGoingRoutine = {};
}
