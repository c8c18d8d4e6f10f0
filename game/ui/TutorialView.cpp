/*
 * Turns tutorial requests into visible nodes, and reports back what is visible. Plain hints are
 * switched at once, while the astronaut hint and the closing of the two welcome panels run as
 * sequences when this object is active and fall back to a direct switch when it is not. The finger
 * is posed by hand from its own timer, which Update advances. Missing scene references are mostly
 * tolerated: the step that needs them is skipped. The query methods test activity in the
 * hierarchy, so a node under a hidden parent counts as not shown.
 */
#include "game/ui/TutorialView.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonAstronaut.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"
#include "game/widgets/UiNodes.h"

void TutorialView::ShowDefault(const std::string& str) {
    vx::Log::Info("m_defaultText ==========" + str);
    vx::Log::Info("m_defaultText.text ==========" + str);
    if (m_defaultText) m_defaultText->SetText(str);
    // The animator's node carries the banner when there is one. Stop comes before Play so that a
    // new text arriving during the previous pop-in starts the clip afresh.
    if (vx::AnimationPlayer* anim = m_defaultAnimator.Get()) {
        anim->gameObject().SetActive(true);
        anim->Stop();
        anim->Play();
    } else if (m_defaultText) {
        // Without an animator the text's own node is switched instead; HideDefault and Banner make
        // the same choice and must stay in step with this one.
        m_defaultText->gameObject().SetActive(true);
    }
}

void TutorialView::HideDefault() {
    if (vx::AnimationPlayer* anim = m_defaultAnimator.Get())
        anim->gameObject().SetActive(false);
    else if (m_defaultText)
        m_defaultText->gameObject().SetActive(false);
}

void TutorialView::ShowFingerTap(const glm::vec3& position) {
    SetNodeShown(m_tutorialFingerObj, true);
    // Zero serves as "no position given", so a caller cannot place the finger exactly at its
    // parent's origin.
    if (position != glm::vec3(0) && m_tutorialFingerObj)
        m_tutorialFingerObj->transform().SetLocalPosition(position);
    // Poses the finger right away instead of leaving it until the next Update. The timer is not
    // reset here, so the loop resumes where it was when the finger was hidden.
    if (m_tutorialFingerAnim && !m_tutorialFingerClip.empty())
        m_tutorialFingerAnim->Sample(m_tutorialFingerClip, m_fingerTimer);
}

void TutorialView::HideFinger() {
    SetNodeShown(m_tutorialFingerObj, false);
}

void TutorialView::Update() {
    // Advanced per rendered frame rather than by game time, so the finger keeps tapping while
    // the guided launch holds the game frozen.
    if (!NodeShown(m_tutorialFingerObj) || !m_tutorialFingerAnim) return;
    const vx::AnimationClip* clip = m_tutorialFingerAnim->GetClip(m_tutorialFingerClip);
    // The clip gives the loop length, so without it the timer stands still.
    if (!clip) return;
    m_tutorialFingerAnim->Sample(m_tutorialFingerClip, m_fingerTimer);
    m_fingerTimer += kFingerStep;
    // The loop restarts at 0 and drops any overshoot: a clip of 0.09 seconds is sampled at 0,
    // 0.02, 0.04, 0.06 and 0.08, then again at 0.
    if (m_fingerTimer >= clip->Length()) m_fingerTimer = 0;
}

void TutorialView::SetAstronautTutorial(bool enabled) {
    // An inactive view takes the change at once, without the delay and without lining the hint up
    // with the button.
    if (gameObject().ActiveInHierarchy())
        StartSequence(DelayAstronaut(enabled));
    else
        SetNodeShown(m_tutorialAddAstronauts, enabled);
}

vx::Sequence TutorialView::DelayAstronaut(bool enabled) {
    co_await vx::WaitSeconds{kAstronautHintDelay};
    // The hint is switched before the alignment, so each early return below leaves it visible at
    // the place it already had.
    SetNodeShown(m_tutorialAddAstronauts, enabled);
    if (!enabled || !m_tutorialAddAstronauts) co_return;
    // Level with the astronaut button, wherever the shop lays it out.
    UI_Ingame* ui = UI_Ingame::Instance();
    UI_Main* main = ui ? ui->m_uiMain.Get() : nullptr;
    ButtonAstronaut* button = main ? main->m_astronautButton.Get() : nullptr;
    if (!button) co_return;
    auto* hint = m_tutorialAddAstronauts->GetComponent<vx::RectTransform>();
    auto* target = button->GetComponent<vx::RectTransform>();
    if (!hint || !target) co_return;
    glm::vec2 p = hint->AnchoredPosition();
    // Shifts the hint by the difference of the two centres, which works whatever its anchors are.
    // With the button's centre at 420, the hint's at 300 and an anchored y of -50, the new y is
    // 70. Once level, the difference is 0 and a repeat moves nothing.
    p.y += target->CanvasCenter().y - hint->CanvasCenter().y;
    hint->SetAnchoredPosition(p);
}

void TutorialView::SetShipUpgradeTutorial(bool enabled) {
    SetNodeShown(m_tutorialUpgradeShip, enabled);
}

void TutorialView::SetHabitantsTutorial(bool enabled) {
    SetNodeShown(m_tutorialHabitants, enabled);
}

void TutorialView::SetPopulationTargetTutorial(bool enabled) {
    SetNodeShown(m_tutorialPopulationTarget, enabled);
}

void TutorialView::ShowWelcomeTutorial() {
    SetNodeShown(m_welcomeTutorial, true);
}

void TutorialView::HideWelcomeTutorial() {
    if (gameObject().ActiveInHierarchy())
        StartSequence(HideWelcomeTutorialSequence());
    else
        SetNodeShown(m_welcomeTutorial, false);
}

vx::Sequence TutorialView::HideWelcomeTutorialSequence() {
    if (vx::AnimationPlayer* anim = m_welcomeTutorialAnimator.Get()) anim->Play();
    // The reference is tested again after each frame, since the animator can be destroyed during
    // the wait; the loop then ends and the panel is still switched off.
    while (m_welcomeTutorialAnimator && m_welcomeTutorialAnimator->IsPlaying())
        co_await vx::NextFrame{};
    SetNodeShown(m_welcomeTutorial, false);
}

void TutorialView::ShowGalaxyTutorial() {
    SetNodeShown(m_tutorialGalaxyWelcome, true);
}

void TutorialView::HideGalaxyTutorial() {
    // The sequence uses the animator without testing it first, so this check has to stay. A hint
    // that is not showing is simply switched off, without playing its closing clip.
    if (gameObject().ActiveInHierarchy() && m_galaxyWelcomeAnimator && NodeShown(m_tutorialGalaxyWelcome))
        StartSequence(HideGalaxyTutorialSequence());
    else
        SetNodeShown(m_tutorialGalaxyWelcome, false);
}

vx::Sequence TutorialView::HideGalaxyTutorialSequence() {
    m_galaxyWelcomeAnimator->Play();
    while (m_galaxyWelcomeAnimator && m_galaxyWelcomeAnimator->IsPlaying())
        co_await vx::NextFrame{};
    SetNodeShown(m_tutorialGalaxyWelcome, false);
}

bool TutorialView::WelcomeShown() const {
    return m_welcomeTutorial && m_welcomeTutorial->ActiveInHierarchy();
}

std::optional<std::string> TutorialView::Banner() const {
    const vx::GameObject* node = m_defaultAnimator ? &m_defaultAnimator->gameObject()
                                 : m_defaultText   ? &m_defaultText->gameObject()
                                                   : nullptr;
    if (!node || !node->ActiveInHierarchy() || !m_defaultText) return std::nullopt;
    return m_defaultText->GetText();
}

bool TutorialView::FingerShown() const {
    return m_tutorialFingerObj && m_tutorialFingerObj->ActiveInHierarchy();
}

std::vector<std::string> TutorialView::ShownHints() const {
    std::vector<std::string> out;
    // Holds pointers to the members rather than copies of the references; the table's order is the
    // order of the returned names.
    const std::pair<const vx::Ref<vx::GameObject>*, const char*> hints[] = {
        {&m_tutorialAddAstronauts, "astronaut"},
        {&m_tutorialUpgradeShip, "shipUpgrade"},
        {&m_tutorialHabitants, "habitants"},
        {&m_tutorialPopulationTarget, "populationTarget"},
        {&m_tutorialGalaxyWelcome, "galaxyWelcome"},
    };
    for (const auto& [node, name] : hints)
        if (*node && (*node)->ActiveInHierarchy()) out.emplace_back(name);
    return out;
}
