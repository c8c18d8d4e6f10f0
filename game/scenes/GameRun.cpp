#include "game/scenes/GameRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiAutomation.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>

namespace {

GameRunOptions g_options;
int g_rounds = 0;
bool g_attached = false;

// Plays like a player who always taps at the same point of the window: through the same named
// controls and pointer path, so it exercises what a person would.
class Autoplayer : public vx::Component {
public:
    void Update() override {
        using State = OperateManager::State;
        if (m_cooldown > 0) {
            m_cooldown -= vx::Time::UnscaledDeltaTime();
            return;
        }
        const State state = OperateManager::_State;
        // A popup on the pad (the offline income on a return) waits for its own button first.
        if (state == State::WaitingForIgnition && vx::UiAutomation::FindControl("collect")) {
            Tap("collect", 1.0f);
        } else if (state == State::WaitingForIgnition) {
            Tap("main", 0.5f);
        } else if (state == State::Flying) {
            GameCugtas* round = GameCugtas::Instance();
            if (!round || round->BoostTimeMax <= 0) return;
            // A tap injected now lands at the start of the next frame: aim for the used fraction
            // the window will have by then.
            const float next = round->BoostTimeLeft - vx::Time::DeltaTime();
            const float used = 1.0f - next / round->BoostTimeMax;
            if (used >= *g_options.autoplayFraction) Tap("main", 0.1f);
        } else if (m_gameOver && vx::UiAutomation::FindControl("restart")) {
            Tap("restart", 1.0f);
        }
    }
    void OnEnable() override {
        m_sub = vx::Subscription(GameCugtas::OnGameOver, [this](auto, bool) { m_gameOver = true; });
    }
    void OnDisable() override { m_sub.Reset(); }

private:
    void Tap(const char* control, float cooldown) {
        if (vx::UiAutomation::TapControl(control)) m_cooldown = cooldown;
    }
    float m_cooldown = 0.5f;  // let the scene settle before the first tap
    bool m_gameOver = false;
    vx::Subscription m_sub;
};

}  // namespace

void GameRun::Configure(const GameRunOptions& options) {
    g_options = options;
    g_rounds = 0;
    if (!g_attached) {
        g_attached = true;
        GameCugtas::OnGameOver.Add([](SpaceshipMaster::FlightEndCause cause, bool highscore) {
            ++g_rounds;
            // The score and the exact height make the log a fingerprint of the run: a seeded
            // autoplay gives the same lines every time, so a change to the game shows here.
            const GameCugtas* round = GameCugtas::Instance();
            vx::Log::Info(fmt::format("Round {} ended: {}, score {}, height {:.9g}{}", g_rounds,
                                      SpaceshipMaster::EndCauseName(cause),
                                      round ? round->TotalScore() : 0,
                                      round ? round->HighestAltitude() : 0.f,
                                      highscore ? ", new highscore" : ""));
        });
    }
}

bool GameRun::Finished() { return g_options.rounds && g_rounds >= *g_options.rounds; }
int GameRun::RoundsPlayed() { return g_rounds; }

void GameRun::AddAutoplayer() {
    if (!g_options.autoplayFraction) return;
    vx::GameObject::Create("Autoplayer")->AddComponent<Autoplayer>();
}
