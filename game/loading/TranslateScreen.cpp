/*
 * Runs a scene change behind a covering screen: StartLoad registers the clips, then LoadSequence
 * covers, waits, loads, uncovers and destroys the object. A missing animator or clip skips that
 * animation.
 */
#include "game/loading/TranslateScreen.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "game/loading/SceneController.h"

namespace {
constexpr const char* kAppearClip = "TranslateScreenAppear";
constexpr const char* kDisappearClip = "TranslateScreenDisappear";
}  // namespace

void TranslateScreen::Start() { gameObject().DontDestroyOnLoad(); }

void TranslateScreen::StartLoad(std::string scene) {
    // Survive the load even when it starts before this object's first frame.
    gameObject().DontDestroyOnLoad();
    if (m_animator) {
        if (m_appearAnimation) m_animator->AddClip(m_appearAnimation, kAppearClip);
        if (m_disappearAnimation) m_animator->AddClip(m_disappearAnimation, kDisappearClip);
    }
    StartSequence(LoadSequence(std::move(scene)));
}

bool TranslateScreen::AnimatorPlaying() const { return m_animator && m_animator->IsPlaying(); }

// The name is taken by value so the coroutine owns it across its waits.
vx::Sequence TranslateScreen::LoadSequence(std::string scene) {
    if (m_animator && m_appearAnimation) {
        m_animator->Play(kAppearClip);
        co_await vx::WaitWhile{[this] { return AnimatorPlaying(); }};
    }
    co_await vx::WaitSeconds{m_delayBeforeLoad};
    // Instant is required here: LoadingScreen would make SceneController instantiate another
    // TranslateScreen instead of loading.
    SceneController::LoadScene(scene, LoadingStyle::Instant);
    // With nothing to play for the uncovering, the screen is removed straight after the load
    // request.
    if (!m_animator || !m_disappearAnimation) {
        vx::GameObject::Destroy(&gameObject());
        co_return;
    }
    // The load happens at the end of this frame; uncover the new scene after it.
    co_await vx::NextFrame{};
    m_animator->Play(kDisappearClip);
    co_await vx::WaitWhile{[this] { return AnimatorPlaying(); }};
    vx::GameObject::Destroy(&gameObject());
}
