/*
 * Keeps the score texts in step with launch, descent and game over. The launch swaps the
 * best-score line for the running total, which Update rewrites during the flight; the descent and
 * the game over bring the best score back. Both can announce a new best through CheckHighscore,
 * and the game over also shows the earnings. The subscriptions last from OnEnable to OnDisable, so
 * a disabled display does not react.
 */
#include "game/ui/ScoreDisplay.h"

#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/ui/FlightResultTexts.h"
#include "game/localization/Formatting.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/frame/GameSave.h"
#include "game/widgets/UiNodes.h"

namespace {
constexpr float kFlickerHalfPeriod = 0.5f;
constexpr int kFlickerCount = 3;
constexpr float kEarningsShownSeconds = 3.0f;
constexpr float kEarningsLeaveSeconds = 0.5f;
}  // namespace

void ScoreDisplay::OnEnable() {
    m_launchedSub = vx::Subscription(SpaceshipMaster::OnLaunched, [this] { OnLaunched(); });
    m_descendSub =
        vx::Subscription(OperateManager::OnDescendStarted, [this] { OnDescendStarted(); });
    m_gameOverSub = vx::Subscription(
        GameCugtas::OnGameOver,
        [this](SpaceshipMaster::FlightEndCause cause, bool hs) { OnGameOver(cause, hs); });
}

void ScoreDisplay::OnDisable() {
    m_launchedSub.Reset();
    m_descendSub.Reset();
    m_gameOverSub.Reset();
}

void ScoreDisplay::Start() {
    // Asks for the flight state directly, so a display that starts in mid-flight shows the total
    // without having seen the launch event.
    SetNodeShown(m_totalScoreContent, OperateManager::FlightOnGoing());
    SetNodeShown(m_bestScoreContent, true);
    RefreshBestScore();
    SetNodeShown(m_notificationText, false);
}

void ScoreDisplay::SetEnabled(bool enabled) {
    SetNodeShown(m_content, enabled);
}

void ScoreDisplay::RefreshBestScore() {
    if (m_textBestScore) m_textBestScore->SetText(std::to_string(GameSave::GetBestScore()));
}

bool ScoreDisplay::HighscoreMade() {
    GameCugtas* round = GameCugtas::Instance();
    // Without a round there is no new best.
    return round && round->HighscoreMade;
}

void ScoreDisplay::Update() {
    // Once the flight is over the text is left alone, so it keeps the last total written.
    if (!OperateManager::FlightOnGoing() || !m_totalScore) return;
    if (GameCugtas* round = GameCugtas::Instance())
        m_totalScore->SetText(std::to_string(round->TotalScore()));
}

void ScoreDisplay::OnLaunched() {
    SetNodeShown(m_totalScoreContent, true);
    SetNodeShown(m_bestScoreContent, false);
}

void ScoreDisplay::OnDescendStarted() {
    RefreshBestScore();
    SetNodeShown(m_bestScoreContent, true);
    CheckHighscore();
}

void ScoreDisplay::CheckHighscore() {
    // The round's own flag decides, not a comparison with the best score shown, which the callers
    // have already refreshed.
    if (!HighscoreMade()) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioMaster::Generic.NewHighscore);
    if (m_notificationText)
        m_notificationText->SetText(
            FlightResultTexts::GetText(FlightResultTexts::Type::NewHighscore));
    StartFlicker();
}

void ScoreDisplay::OnGameOver(SpaceshipMaster::FlightEndCause cause, bool) {
    using Cause = SpaceshipMaster::FlightEndCause;
    RefreshBestScore();
    SetNodeShown(m_bestScoreContent, true);
    // The notice says "new record": it shows only for a round that beat the best. (A landing
    // with a new best announced it at the descent already.) Flickered after every other round it
    // told the player the opposite of what happened.
    switch (cause) {
        case Cause::StayedInSpace:
        case Cause::Exploded:
            CheckHighscore();
            break;
        case Cause::Landed:
        case Cause::None:
            break;
    }
    ShowEarnings();
}

void ScoreDisplay::StartFlicker() {
    // A new flicker restarts the old one, so the notice never ends up shown.
    if (m_flicker.IsRunning()) StopSequence(m_flicker);
    // The handle is kept so the next call can stop this run; two runs at once would switch the
    // notice on and off against each other.
    m_flicker = StartSequence(Flicker());
}

vx::Sequence ScoreDisplay::Flicker() {
    // Three rounds of 0.5 s on and 0.5 s off take 3 seconds and end with the notice hidden.
    for (int i = 0; i < kFlickerCount; ++i) {
        SetNodeShown(m_notificationText, true);
        co_await vx::WaitSeconds{kFlickerHalfPeriod};
        SetNodeShown(m_notificationText, false);
        co_await vx::WaitSeconds{kFlickerHalfPeriod};
    }
}

void ScoreDisplay::ShowEarnings() {
    const float earnings = GameCugtas::TotalLaunchEarnings;
    if (m_earningsAmount) m_earningsAmount->SetText(Formatting::GetAbbreviatedNumber(earnings));
    // The amount is written even when it is 0, but the panel appears only for a positive one.
    if (earnings > 0) StartSequence(EarningsSequence());
}

vx::Sequence ScoreDisplay::EarningsSequence() {
    // The animator's object is the panel itself, so without it there is nothing to show or hide.
    if (!m_earningsAnimator) co_return;
    m_earningsAnimator->gameObject().SetActive(true);
    if (!m_earningsClipAppear.empty()) m_earningsAnimator->Play(m_earningsClipAppear);
    co_await vx::WaitSeconds{kEarningsShownSeconds};
    // Checked again after each wait, because the animator may have gone with its scene in the
    // meantime.
    if (m_earningsAnimator && !m_earningsClipDisappear.empty())
        m_earningsAnimator->Play(m_earningsClipDisappear);
    // Leaves the disappear clip half a second before its object is switched off, 3.5 seconds after
    // the panel appeared.
    co_await vx::WaitSeconds{kEarningsLeaveSeconds};
    if (m_earningsAnimator) m_earningsAnimator->gameObject().SetActive(false);
}
