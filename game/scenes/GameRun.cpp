#include "game/scenes/GameRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/UiAutomation.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/UserInput.h"
#include "game/ui/TutorialManager.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "game/ui/ButtonAstronaut.h"
#include "game/ui/ButtonPod.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/ui/PopupManager.h"

namespace {

GameRunOptions g_options;
int g_rounds = 0;
bool g_attached = false;

constexpr int kRoundsBetweenGalaxyTrips = 5;
// A watched video pays 2 s of game time after it ends: wait for that before the next tap.
constexpr float kAfterVideo = 3.0f;

// Plays like a player who taps around a chosen point of the window: through the same named
// controls and pointer path, so it exercises what a person would.
class Autoplayer : public vx::Component {
public:
    void Update() override {
        using State = OperateManager::State;
        if (m_cooldown > 0) {
            m_cooldown -= vx::Time::UnscaledDeltaTime();
            return;
        }
        if (VideoMayShow() && vx::UiAutomation::FindControl("video-close"))
            return;  // a video plays: watch it
        if (m_trip) {
            Galaxy();
            return;
        }
        const State state = OperateManager::_State;
        // The guided first launch freezes the game and asks for a tap: a player taps then.
        if (TutorialManager::WaitingForTap()) {
            Tap("main", 0.1f);
            return;
        }
        // Input is off while the tutorial shows something (the welcome descent); wait it out.
        if (!UserInput::Enabled) return;
        // A popup on the pad (the offline income on a return) waits for its own button first.
        if (state == State::WaitingForIgnition && g_options.boosts && Tap("double", kAfterVideo)) {
        } else if (state == State::WaitingForIgnition && Tap("welcome-accept", 1.0f)) {
        } else if (state == State::WaitingForIgnition && vx::UiAutomation::FindControl("collect")) {
            Tap("collect", 1.0f);
        } else if (state == State::WaitingForIgnition && g_options.shop && Shop()) {
        } else if (state == State::WaitingForIgnition && WantsTrip() && Tap("galaxy", 1.0f)) {
            m_trip = true;
            m_tripBoost = g_options.boosts;
        } else if (state == State::WaitingForIgnition) {
            if (Tap("main", 0.5f)) m_aim = NextAim();
        } else if (state == State::Flying) {
            GameCugtas* round = GameCugtas::Instance();
            if (!round || round->BoostTimeMax <= 0) return;
            // A tap injected now lands at the start of the next frame: aim for the used fraction
            // the window will have by then.
            const float next = round->BoostTimeLeft - vx::Time::DeltaTime();
            const float used = 1.0f - next / round->BoostTimeMax;
            if (used >= m_aim && Tap("main", 0.1f)) m_aim = NextAim();
        } else if (m_gameOver && g_options.boosts && !m_watched && Tap("watch", kAfterVideo)) {
            m_watched = true;  // one video per offer: the reward comes a moment later
        } else if (m_gameOver && Tap("accept", 1.0f)) {  // the lost-astronauts popup, either way
        } else if (m_gameOver && vx::UiAutomation::FindControl("restart")) {
            if (vx::Time::UnscaledTime() - m_gameOverAt < g_options.linger) return;
            if (Tap("restart", 1.0f)) {
                m_gameOver = m_watched = false;
                m_shopping = true;
            }
        }
    }
    void OnEnable() override {
        m_sub = vx::Subscription(GameCugtas::OnGameOver, [this](auto, bool) {
            m_gameOver = true;
            m_gameOverAt = vx::Time::UnscaledTime();
        });
    }
    void OnDisable() override { m_sub.Reset(); }

private:
    // The desktop host's video card holds the only "video-close" control: while it shows no
    // video the control cannot be found, and the interface need not be searched every frame.
    static bool VideoMayShow() {
        auto* desktop = dynamic_cast<vx::DesktopHost*>(vx::HostPlayer::currentActivity());
        return !desktop || desktop->VideoShowing();
    }
    bool Tap(const char* control, float cooldown) {
        if (!vx::UiAutomation::TapControl(control)) return false;
        m_cooldown = cooldown;
        return true;
    }
    float NextAim() {
        const float mean = *g_options.autoplayFraction;
        if (g_options.spread <= 0) return mean;
        std::normal_distribution<float> law(mean, g_options.spread);
        return std::clamp(law(m_random), 0.05f, 1.012f);
    }
    // One purchase a step while the player can pay: the cheaper of an astronaut and a pod (ten
    // pods at most). False once nothing more is bought this time on the pad.
    bool Shop() {
        if (!m_shopping) return false;
        const float coins = ResourceManager::CoinCount();
        if (m_lastTapCoins && coins >= *m_lastTapCoins) {  // the last tap bought nothing
            m_lastTapCoins.reset();
            m_shopping = false;
            return false;
        }
        const auto home = GameSave::GetSolarSystemData(GameSave::GetCurrentSolarSystemIndex());
        const float astronaut = ButtonAstronaut::AstronautCost(), pod = ButtonPod::PodCost();
        const bool podFirst = home.PodCount < 10 && pod <= astronaut;
        const char* control = nullptr;
        if (podFirst && coins >= pod) control = "pod";
        else if (coins >= astronaut) control = "astronaut";
        else if (home.PodCount < 10 && coins >= pod) control = "pod";
        if (!control || !Tap(control, 0.15f)) {
            m_lastTapCoins.reset();
            m_shopping = false;
            return false;
        }
        m_lastTapCoins = coins;
        return true;
    }
    // When the galaxy ship can go (rank and coins), and every few rounds for the boost there.
    bool WantsTrip() {
        if (!g_options.galaxy || g_rounds == 0 || g_rounds == m_lastTripRound) return false;
        if (!GalaxySolarSystemManager::IsGalaxyShipAvailable() &&
            g_rounds % kRoundsBetweenGalaxyTrips != 0)
            return false;
        m_lastTripRound = g_rounds;
        m_launched = false;
        return true;
    }
    // On the galaxy screen: the income boost when the player takes boosts, then back home.
    void Galaxy() {
        if (!vx::UiAutomation::FindControl("back")) {
            if (m_leaving) m_trip = m_leaving = false;  // home again
            return;                                     // or still loading
        }
        // The ship found a system: claim it, which takes the game there.
        if (Tap("claim", 2.0f)) {
            m_leaving = true;
            return;
        }
        GalaxySolarSystemManager* galaxy = GalaxySolarSystemManager::Instance();
        if (galaxy && galaxy->GalaxyShipFlying) return;  // watch it fly
        if (!m_launched && GalaxySolarSystemManager::IsGalaxyShipAvailable() &&
            Tap("launch-ship", 1.0f)) {
            m_launched = true;
            return;
        }
        if (m_tripBoost && !IncomeManager::DoubleIncomeEnabled()) {
            if (Tap("watch", kAfterVideo)) {
                m_tripBoost = false;
                return;
            }
            if (Tap("boost", 1.0f)) return;
        }
        // A popup still open (the boost's, after its video) is put away first.
        for (Popup::Parent parent : {Popup::Parent::Generic, Popup::Parent::Galaxy}) {
            PopupManager* manager = PopupManager::Of(parent);
            if (manager && manager->Top() && Tap("close", 0.5f)) return;
        }
        if (Tap("back", 1.0f)) {
            m_leaving = true;
            m_shopping = true;
        }
    }

    float m_cooldown = 0.5f;  // let the scene settle before the first tap
    bool m_gameOver = false, m_watched = false;
    float m_gameOverAt = 0;
    bool m_shopping = true;
    bool m_trip = false, m_tripBoost = false, m_leaving = false, m_launched = false;
    int m_lastTripRound = -1;
    std::optional<float> m_lastTapCoins;
    float m_aim = NextAimStart();
    std::mt19937_64 m_random{g_options.seed};
    vx::Subscription m_sub;

    static float NextAimStart() { return g_options.autoplayFraction.value_or(1.0f); }
};

vx::Ref<vx::GameObject> g_autoplayer;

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
    if (!g_options.autoplayFraction || g_autoplayer) return;
    vx::GameObject* go = vx::GameObject::Create("Autoplayer");
    go->AddComponent<Autoplayer>();
    go->DontDestroyOnLoad();
    g_autoplayer = vx::Ref<vx::GameObject>(go);
}
