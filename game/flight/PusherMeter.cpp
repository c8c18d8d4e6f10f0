/*
 * Drives the boost meter from the round's remaining boost time and from two events. While the
 * content is shown, each Update turns the time left into ring fill, colours and rotation, then
 * eases the meter toward the ship's last pod. A started boost pays its coins at once and starts
 * coroutines that show the rank, the bonus and, for the last pod, the disappearance. The end of a
 * flight hides the content, which also halts the per-frame work.
 */
#include "game/flight/PusherMeter.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Economy.h"
#include "game/flight/CanvasProjection.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/ScreenLayout.h"
#include "game/flight/SpaceshipPod.h"
#include "game/flight/Vesselship.h"
#include "game/frame/ResourceManager.h"
#include "game/localization/Formatting.h"
#include "game/solarsystem/VisualFX.h"

namespace {

void SetShown(vx::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
template <class T>
void SetShown(const vx::Ref<T>& c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

}  // namespace

float PusherMeter::CoinBonusFor(BoostRankValue::RankValue rank, float base) {
    switch (rank) {
        case BoostRankValue::RankValue::Insane:
            return 16.0f * base;
        case BoostRankValue::RankValue::Perfect:
            return 4.0f * base;
        case BoostRankValue::RankValue::Great:
            return 2.0f * base;
        default:
            // Zero makes OnBoostStarted skip the payout, the label and the bonus animation. With a
            // base of 5 the ranks above give 80, 20 and 10.
            return 0.0f;
    }
}

// Both handlers capture this, so the subscriptions are held as members and dropped again in
// OnDisable.
void PusherMeter::OnEnable() {
    m_flightEndedSub =
        vx::Subscription(SpaceshipMaster::OnFlightEnded,
                         [this](SpaceshipMaster::FlightEndCause c) { OnFlightEnded(c); });
    m_boostStartedSub = vx::Subscription(
        OperateManager::OnBoostStarted,
        [this](BoostRankValue boost, bool lastPod) { OnBoostStarted(boost, lastPod); });
}

void PusherMeter::OnDisable() {
    m_flightEndedSub.Reset();
    m_boostStartedSub.Reset();
}

void PusherMeter::Start() {
    if (m_coinBonusAnimation) SetShown(&m_coinBonusAnimation->gameObject(), false);
    m_canvas = gameObject().GetComponentInParent<vx::Canvas>();
    if (m_canvas) m_canvasRect = m_canvas->GetComponent<vx::RectTransform>();
    SetShown(m_colorable, false);
    // The content starts hidden, so a SetEnabled(true) made before Start would be undone here.
    SetShown(m_content.Get(), false);
}

void PusherMeter::SetEnabled(bool enabled) {
    SetShown(m_content.Get(), enabled);
}

bool PusherMeter::IsShown() const {
    return m_content && m_content->ActiveSelf();
}

void PusherMeter::OnFlightEnded(SpaceshipMaster::FlightEndCause) {
    SetEnabled(false);
}

void PusherMeter::Update() {
    if (!IsShown()) return;
    const GameCugtas* round = GameCugtas::Instance();
    if (!round) return;
    // The used fraction: with 3 of 4 seconds left, f is 0.25. A window of zero length counts as
    // unused instead of dividing by zero.
    const float f = round->BoostTimeMax > 0 ? 1.0f - round->BoostTimeLeft / round->BoostTimeMax : 0;

    // The window runs (the used fraction grows): the end zone and the running effect show;
    // frozen during ignition and boost pushes.
    if (f - m_prevFill > 0) {
        SetShown(m_perfectArea, true);
        if (m_fx) m_fx->Play();
    } else if (m_fx) {
        m_fx->Stop();
    }
    // Kept for the next frame's comparison. A refilled window makes f drop, which counts as not
    // running, just like an unchanged f.
    m_prevFill = f;

    const float r = 1.0f - f;
    // The rings' colours and fills are only seen.
    if (vx::Renderer::IsDrawing()) {
        if (m_scaleables.size() > 0 && m_scaleables[0]) m_scaleables[0]->color = m_bgColor.Evaluate(r);
        if (m_scaleables.size() > 1 && m_scaleables[1]) m_scaleables[1]->color = m_addColor.Evaluate(r);
        for (auto& img : m_scaleables)
            if (img) img->fillAmount = r;
        // The end zone covers at most 0.07 of the ring and shrinks with it at the very end: r =
        // 0.5 gives 0.07, r = 0.03 gives 0.03.
        if (m_perfectArea) m_perfectArea->fillAmount = std::clamp(r, 0.0f, 0.07f);
    }
    if (m_rotateNode) {
        vx::Transform& t = m_rotateNode->transform();
        glm::vec3 e = t.LocalEulerAngles();
        // Only z is replaced, so the node keeps its other angles; f = 0.25 turns it to 90 degrees.
        e.z = std::clamp(f * 360.0f, 0.0f, 360.0f);
        t.SetLocalEulerAngles(e);
    }
    UpdatePosition();
}

glm::vec2 PusherMeter::GetCanvasPositionFromWorld(const glm::vec3& p) const {
    vx::Camera* cam = WorldViewCamera();
    return cam ? WorldToCanvasPoint(*cam, p) : glm::vec2(0);
}

namespace {
// The rank label's top above the meter's centre while the meter flashes (scaled by 1.28), and
// the room kept under it at the bottom.
constexpr float kLabelAbove = 380.0f;
constexpr float kBottomMargin = 50.0f;
}  // namespace

void PusherMeter::UpdatePosition() {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* ship = sm ? sm->Spaceship() : nullptr;
    SpaceshipPod* pod = ship ? ship->LastPod.Get() : nullptr;
    vx::Camera* cam = WorldViewCamera();
    if (!pod || !cam) return;
    vx::Transform& self = transform();
    const glm::vec3 p = pod->transform().Position();
    // Starting from the current position means the easing below moves nothing when the projection
    // is skipped.
    glm::vec3 target = self.LocalPosition();
    // Behind or beside the camera the projection means nothing: stay where it is.
    if (p.z > cam->transform().Position().z + 5.0f) {
        glm::vec2 c = GetCanvasPositionFromWorld(p) + m_positionOffset;
        c.x = std::clamp(c.x, -365.0f, 365.0f);
        // Kept under the score with the rank label above it, and on screen at the bottom,
        // whatever the screen's shape.
        const float top = ScreenLayout::CanvasYBelowTop(ScreenLayout::kScoreReserve) - kLabelAbove;
        // Canvas y is zero at mid-height, so a canvas 1920 high gives -960 + 50 = -910.
        const float bottom = -vx::Canvas::Size().y * 0.5f + kBottomMargin;
        // On a short canvas top can fall below bottom. The max keeps the range valid for
        // std::clamp, and the bottom limit wins.
        c.y = std::clamp(c.y, bottom, std::max(bottom, top));
        target = glm::vec3(c, 0);
    }
    // The share of the remaining distance covered this frame: 0.02 s at speed 10 gives 0.2. The
    // cap at 1 keeps a long frame from overshooting the target.
    const float k = std::clamp(vx::Time::DeltaTime() * m_moveSpeed, 0.0f, 1.0f);
    self.SetLocalPosition(self.LocalPosition() + (target - self.LocalPosition()) * k);
}

void PusherMeter::OnBoostStarted(BoostRankValue boost, bool lastPod) {
    // The rank was decided by the state machine an instant ago from the same window; use it
    // rather than asking again.
    const BoostRankValue& e = boost;
    if (m_animator && !m_highlightClip.empty()) m_animator->Play(m_highlightClip);
    if (m_colorable) {
        SetShown(m_colorable, true);
        // Set before ShowText runs, because TextSequence takes this colour as the start of its
        // fade.
        m_colorable->color = e.Color;
    }
    const float bonus = CoinBonusFor(e.Rank, Economy::BoostCoinBonus());
    if (bonus > 0) {
        // Paid before anything is displayed, so a missing label or animation does not cost the
        // player the coins.
        ResourceManager::AddCoins(bonus);
        if (m_coinBonusText)
            m_coinBonusText->SetText("+" + Formatting::GetAbbreviatedNumber(bonus));
        GameCugtas::TotalLaunchEarnings += bonus;
        StartSequence(CoinBonusSequence());
    }
    if (e.Rank == BoostRankValue::RankValue::Insane && m_particleInsane) m_particleInsane->Play();
    const int rank = int(e.Rank);
    // Ranks 0 to 3 pick their own label and any other value falls back to slot 4.
    ShowText(rank >= 0 && rank <= 3 ? rank : 4);
    if (lastPod) {
        // Unparented before the disappear clip is started, so the effect no longer follows the
        // meter's node.
        if (m_fx) m_fx->transform().SetParent(nullptr, true);
        StartSequence(LastBoostSequence());
    }
}

void PusherMeter::ShowText(int index) {
    // Clearing all labels first leaves at most one visible. An index outside the list shows none,
    // yet the sequence still runs and fades the flash.
    for (auto& t : m_texts) SetShown(t.Get(), false);
    if (index >= 0 && index < int(m_texts.size()))
        SetShown(m_texts[std::size_t(index)].Get(), true);
    StartSequence(TextSequence());
}

vx::Sequence PusherMeter::TextSequence() {
    co_await vx::NextFrame{};
    SetShown(m_perfectArea, false);
    co_await vx::WaitSeconds{0.2f};
    const glm::vec4 start = m_colorable ? m_colorable->color : glm::vec4(1);
    // Same colour with zero alpha, so the fade changes only the opacity.
    const glm::vec4 clear(glm::vec3(start), 0.0f);
    for (float t = 0; t <= 1.0f; t += vx::Time::DeltaTime()) {
        if (m_colorable) {
            // Doubling t ends the fade halfway: t = 0.25 is half clear and t = 0.5 fully clear.
            // The loop still runs on to one second, which keeps the rank label up longer than the
            // flash.
            const float k = std::clamp(2.0f * t, 0.0f, 1.0f);
            m_colorable->color = start + (clear - start) * k;
        }
        co_await vx::NextFrame{};
    }
    for (auto& t : m_texts) SetShown(t.Get(), false);
    SetShown(m_colorable, false);
}

vx::Sequence PusherMeter::CoinBonusSequence() {
    if (!m_coinBonusAnimation) co_return;
    SetShown(&m_coinBonusAnimation->gameObject(), true);
    m_coinBonusAnimation->Play();
    while (m_coinBonusAnimation && m_coinBonusAnimation->IsPlaying()) co_await vx::NextFrame{};
    // The wait spans frames in which the animation may have been destroyed, so the reference is
    // tested again.
    if (m_coinBonusAnimation) SetShown(&m_coinBonusAnimation->gameObject(), false);
}

vx::Sequence PusherMeter::LastBoostSequence() {
    // The highlight and disappear clips share one animator; the delay gives the highlight 0.8
    // seconds before the other clip is played.
    co_await vx::WaitSeconds{0.8f};
    if (m_animator && !m_disappearClip.empty()) m_animator->Play(m_disappearClip);
}
