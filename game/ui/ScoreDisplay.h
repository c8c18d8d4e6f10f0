#pragma once
// The flight score as it grows, the best score, the flickering new-best notice and, after the
// flight, the coins it earned.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/flight/SpaceshipMaster.h"

namespace vx {
class AnimationPlayer;
class Text;
}  // namespace vx

class ScoreDisplay : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::Text> m_totalScore;
    // The flight-score line: hidden before the launch, when there is no score to show yet.
    vx::Ref<vx::GameObject> m_totalScoreContent;
    vx::Ref<vx::GameObject> m_bestScoreContent;
    vx::Ref<vx::Text> m_textBestScore;
    vx::Ref<vx::Text> m_notificationText;
    vx::Ref<vx::AnimationPlayer> m_earningsAnimator;
    std::string m_earningsClipAppear;
    std::string m_earningsClipDisappear;
    vx::Ref<vx::Text> m_earningsAmount;

    void SetEnabled(bool enabled);
    void ShowEarnings();
    void CheckHighscore();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnLaunched();
    void OnDescendStarted();
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);
    void RefreshBestScore();
    static bool HighscoreMade();
    void StartFlicker();

    vx::Sequence Flicker();
    vx::Sequence EarningsSequence();

    vx::SequenceHandle m_flicker;
    vx::Subscription m_launchedSub, m_descendSub, m_gameOverSub;
};
