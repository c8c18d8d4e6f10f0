#include "game/ui/UI_GalaxyIndicators.h"

#include <cmath>
#include "game/localization/UpperCase.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/economy/Inventions.h"
#include "game/economy/PopulationIncome.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/ui/UI_Galaxy.h"
#include "game/widgets/UiNodes.h"

namespace {
constexpr float kIncomeDelay = 0.1f;
constexpr float kIndexYZoomedOut = -66.5f;
constexpr float kIndexYZoomedIn = 144.2f;
constexpr float kLabelLift = 50.0f;


void SetText(const vx::Ref<vx::Text>& t, std::string_view s) {
    if (t) t->SetText(s);
}
}  // namespace

bool UI_SolarSystemIndicator::Shown() const {
    return m_content && m_content->ActiveSelf() && gameObject().ActiveInHierarchy();
}

float UI_SolarSystemIndicator::ParentDepth() const {
    return m_solarSystemStar ? m_solarSystemStar->transform().Position().z : 0.0f;
}

void UI_SolarSystemIndicator::Initialize(GalaxySolarSystemStar* star) {
    m_rect = GetComponent<vx::RectTransform>();
    m_solarSystemStar = star;
    if (!star) return;
    gameObject().SetName("Indicator_" + std::to_string(star->Seed));
    if (!star->IsDiscovered()) {
        SetNodeShown(m_content, false);
        return;
    }
    SetNodeShown(m_content, true);
    const GameSave::SolarSystemData& r = star->SolarSystem;
    SetText(m_planetNameText, r.Name);
    SetText(m_populationText, std::to_string(r.Population));
    StartSequence(DelayIncomeUpdate());
    SetText(m_inventionYearText, "成立 " + std::to_string(r.FoundingYear));
    SetText(m_inventionText, ToUpperCase(Inventions::Get(r.DiscoveredSeqIndex)));
    SetText(m_indexText, std::to_string(r.DiscoveredSeqIndex));
    SetFace(false);
}

vx::Sequence UI_SolarSystemIndicator::DelayIncomeUpdate() {
    co_await vx::WaitSeconds{kIncomeDelay};
    if (!m_solarSystemStar) co_return;
    const float perHour =
        std::ceil(PopulationIncome::GetIncomePerSecondOnSolarSystem(m_solarSystemStar->Seed) * 3600.0f);
    SetText(m_incomeText, Formatting::GetAbbreviatedNumber(perHour) + "/h");
}

void UI_SolarSystemIndicator::SetZoomedOut(bool zoomedOut) {
    if (m_indexParent) {
        glm::vec3 p = m_indexParent->transform().LocalPosition();
        p.y = zoomedOut ? kIndexYZoomedOut : kIndexYZoomedIn;
        m_indexParent->transform().SetLocalPosition(p);
    }
    SetNodeShown(m_hideOnZoomOut, !zoomedOut);
}

void UI_SolarSystemIndicator::OnBeginDrag() {
    if (m_inputArea) m_inputArea->raycastTarget = false;
}

void UI_SolarSystemIndicator::OnEndDrag() {
    if (m_inputArea) m_inputArea->raycastTarget = true;
}

void UI_SolarSystemIndicator::SetFace(bool tech) {
    SetNodeShown(m_normalContent, !tech);
    SetNodeShown(m_techContent, tech);
}

void UI_SolarSystemIndicator::ShowDefault() {
    if (m_toggleFX) m_toggleFX->Play();
    SetFace(false);
}

void UI_SolarSystemIndicator::ShowTech() {
    if (m_toggleFX) m_toggleFX->Play();
    SetFace(true);
}

void UI_SolarSystemIndicator::Follow() {
    UI_Galaxy* ui = UI_Galaxy::Instance();
    if (!ui || !m_solarSystemStar) return;
    const glm::vec2 p = ui->GetCanvasPositionFromWorld(m_solarSystemStar->transform().Position());
    transform().SetLocalPosition({p.x, p.y + kLabelLift, 0});
}

void UI_SolarSystemIndicator::OnPointerClick(const vx::PointerEvent&) {
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    GalaxySolarSystemStar* star = m_solarSystemStar.Get();
    if (!manager || !star || manager->GalaxyShipFlying || !star->IsDiscovered()) return;
    manager->SelectSolarSystem(star);
}

bool UI_UndiscoveredIndicator::Showing() const {
    return m_content && m_content->ActiveSelf();
}

void UI_UndiscoveredIndicator::Show(vx::Transform* node) {
    m_target = node ? &node->gameObject() : nullptr;
    SetNodeShown(m_content, false);
    SetNodeShown(m_content, true);
    if (m_routine) StopSequence(m_routine);
    m_routine = StartSequence(HintSequence());
    LateUpdate();
}

vx::Sequence UI_UndiscoveredIndicator::HintSequence() {
    if (m_animation) m_animation->Play();
    co_await vx::NextFrame{};
    while (m_animation && m_animation->IsPlaying()) co_await vx::NextFrame{};
    SetNodeShown(m_content, false);
}

void UI_UndiscoveredIndicator::LateUpdate() {
    UI_Galaxy* ui = UI_Galaxy::Instance();
    if (!ui || !m_target) return;
    const glm::vec2 p = ui->GetCanvasPositionFromWorld(m_target->transform().Position());
    transform().SetLocalPosition({p.x, p.y, 0});
}

void UI_GalaxyMain::Start() {
    m_childImages.clear();
    m_childRaycast.clear();
    for (vx::Image* img : gameObject().GetComponentsInChildren<vx::Image>(true)) {
        m_childImages.emplace_back(img);
        m_childRaycast.push_back(img->raycastTarget);
    }
}

void UI_GalaxyMain::Show() {
    if (m_animator) m_animator->Play(m_appearClip);
}

void UI_GalaxyMain::Hide() {
    if (m_animator) m_animator->Play(m_disappearClip);
}

void UI_GalaxyMain::SetButtonsRaycastEnabled(bool enabled) {
    for (std::size_t i = 0; i < m_childImages.size(); ++i)
        if (vx::Image* img = m_childImages[i].Get()) img->raycastTarget = enabled && m_childRaycast[i];
}
