/*
 * Runs the clock of one round and its endings. Events from the rocket and from OperateManager
 * start sequences: ignition opens the boost window, a boost refills it after the push, and the
 * countdown in Update calls Explode once it has run out. The endings meet in OnFlightEnded, which
 * records the cause, settles the highscore and starts the sequence that raises OnGameOver.
 * OperateManager reads BoostTimeLeft and BoostTimeMax to rank a tap and work out its force, so
 * both must be set before the state returns to Flying.
 */
#include "game/flight/GameCugtas.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/AudioMusicSource.h"
#include "game/flight/MetaData.h"
#include "game/flight/OperateManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/SolarSystem.h"

namespace {

// A tap is still taken this long after the window has reached zero.
constexpr float kGrace = 0.03f;
// Seconds from a boost to the next window; the countdown stands still while the state is Boosting.
constexpr float kBoostPush = 1.8f;

void SetMeterEnabled(bool enabled) {
    GameCugtas::OnBoostMeterEnabled.Invoke(enabled);
}

SpaceshipMaster* Rocket() {
    return OperateManager::SpaceshipMaster.Get();
}

}  // namespace

int GameCugtas::TotalScoreFor(float highestAltitude, int discoveredIndex) {
    // Single precision in this order: 1 + 0.06 is 1.05999994f, so 100 units at index 1 give
    // 1589.9999f and 1589 after truncation.
    const float factor = 1.0f + 0.06f * float(discoveredIndex);
    const float travel = highestAltitude * Constants::TravelScore;
    return int(factor * travel);
}

int GameCugtas::TotalScore() const {
    return TotalScoreFor(m_totalScore, m_discoveredIndex);
}

float GameCugtas::HighscoreAltitude() {
    return GameSave::GetHighscoreAltitude();
}

// The amount is in altitude units, not points: it joins the highest altitude before the factor and
// TravelScore apply, and Update raises the sum again only once the rocket climbs above it.
void GameCugtas::AddTotalScore(float score) {
    if (GameCugtas* self = Instance()) self->m_totalScore += score;
}

void GameCugtas::OnBoostInterrupted() {
    BoostTimeLeft = BoostTimeMax;
}

// With a range of 1.0 to 2.5 s and ten pods, the first boost leaves 9, so t is 7/9 and the next
// window lasts 1.0 + 1.5 × 7/9, about 2.17 s. Two pods or fewer give the minimum, and the maxPods
// test avoids a division by zero.
float GameCugtas::WindowLength(int podsLeft, int maxPods) {
    const glm::vec2 mm = Constants::BoostMeterTimeMinMax;
    const float t =
        maxPods > 1 ? std::clamp(float(podsLeft - 2) / float(maxPods - 1), 0.0f, 1.0f) : 0.0f;
    return mm.x + (mm.y - mm.x) * t;
}

void GameCugtas::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    m_igniting = true;
    // Static, so it outlives the scene; a leftover cause would make OperateManager's float timeout
    // take the new flight for an ended one.
    LastEndCause.reset();
    // Read once, so a discovery stored during the flight does not change this round's score
    // factor.
    m_discoveredIndex = GameSave::GetDiscoveredSeqIndex(GameSave::GetCurrentSolarSystemIndex());
}

void GameCugtas::OnEnable() {
    m_launchedSub = vx::Subscription(SpaceshipMaster::OnLaunched, [this] { OnLaunch(); });
    m_boostStartedSub = vx::Subscription(
        OperateManager::OnBoostStarted,
        [this](BoostRankValue boost, bool lastPod) { OnBoostStarted(boost, lastPod); });
    m_descendSub =
        vx::Subscription(OperateManager::OnDescendStarted, [this] { OnDescendStarted(); });
    m_flightEndedSub = vx::Subscription(SpaceshipMaster::OnFlightEnded,
                                        [this](FlightEndCause cause) { OnFlightEnded(cause); });
}

void GameCugtas::OnDisable() {
    m_launchedSub.Reset();
    m_boostStartedSub.Reset();
    m_descendSub.Reset();
    m_flightEndedSub.Reset();
}

void GameCugtas::Start() {
    TotalLaunchEarnings = 0;
}

void GameCugtas::Update() {
    if (IsDuplicate()) return;
    if (!m_igniting && OperateManager::_State != OperateManager::State::Boosting) {
        BoostTimeLeft -= vx::Time::DeltaTime();
        // Explode() acts only while Flying, so the countdown running on after the last boost
        // does nothing.
        if (BoostTimeLeft < -kGrace)
            if (OperateManager* om = OperateManager::Instance()) {
                // The developers' boost switch keeps the rocket whole: it boosts by itself.
                if (BoostCheatOn && OperateManager::_State == OperateManager::State::Flying)
                    om->OnTap();
                else
                    om->Explode();
            }
    }
    // Keeps the peak rather than the current height, so the score does not fall during the
    // descent.
    if (SpaceshipMaster* sm = Rocket()) m_totalScore = std::max(m_totalScore, sm->Altitude());
}

void GameCugtas::OnLaunch() {
    StartSequence(IgnitionSequence());
    // Set before the event, so its listeners already find the full window; it does not run down
    // until IgnitionSequence clears m_igniting.
    BoostTimeMax = BoostTimeLeft = Constants::BoostMeterTimeMinMax.y;
    OnRoundLaunched.Invoke();  // the ads count the round here too
    GameSave::OnLaunch();
    OnLaunchRecorded.Invoke();
    MetaData::AddRoundWithoutAstronauts();
}

vx::Sequence GameCugtas::IgnitionSequence() {
    m_igniting = true;
    SpaceshipMaster* sm = Rocket();
    // At least one second, so the first wait cannot be negative: an ignition time of 3 waits 2 s,
    // shows the meter and opens the window 1 s later, while 0.4 is raised to 1 and leaves a first
    // wait of 0.
    const float ignition = std::max(1.0f, sm ? sm->m_ignitionTime : 1.0f);
    co_await vx::WaitSeconds{ignition - 1.0f};
    SetMeterEnabled(true);
    co_await vx::WaitSeconds{1.0f};
    m_igniting = false;
}

void GameCugtas::OnBoostStarted(BoostRankValue, bool lastPod) {
    // A boost during the push restarts the wait, so only the newest one opens a window and reports
    // its completion.
    if (m_boostSequence.IsRunning()) StopSequence(m_boostSequence);
    m_boostSequence = StartSequence(BoostSequence(lastPod));
}

vx::Sequence GameCugtas::BoostSequence(bool lastPod) {
    co_await vx::WaitSeconds{kBoostPush};
    BoostTimeLeft = BoostTimeMax;
    using State = OperateManager::State;
    if (lastPod) {
        PlanetManager* pm = PlanetManager::Instance();
        if (pm && pm->IsWithinPlanetRange())
            pm->SetLandingPlanet();
        else
            StartSequence(PlanetNotReachedSequence());
        // A rocket that touched down during the push has already landed; leave it so.
        if (OperateManager::_State == State::Boosting || OperateManager::_State == State::Floating)
            OperateManager::SetState(State::Landing);
        SetMeterEnabled(false);
    } else {
        // DoBoost has already taken the used pod off PodsLeft, so this is the count after the
        // boost.
        BoostTimeMax = WindowLength(OperateManager::PodsLeft, OperateManager::MaxPods);
        BoostTimeLeft = BoostTimeMax;
    }
    // Comes last because it puts the state back to Flying, and the countdown must then find the
    // new window.
    if (OperateManager* om = OperateManager::Instance()) om->OnBoostCompleted(lastPod);
}

// Checks the speed once a frame and ends the flight when it has dropped to 0.2 or less, or when
// there is no rocket.
vx::Sequence GameCugtas::PlanetNotReachedSequence() {
    for (;;) {
        SpaceshipMaster* sm = Rocket();
        if (!sm || sm->Speed() <= 0.2f) break;
        co_await vx::NextFrame{};
    }
    OnFlightEnded(FlightEndCause::StayedInSpace);
}

void GameCugtas::OnDescendStarted() {
    CheckHighscore();
}

void GameCugtas::CheckHighscore() {
    const int score = TotalScore();
    // Compared before saving, since afterwards the stored best could already be this score. An
    // equal score is no highscore.
    HighscoreMade = GameSave::GetBestScore() < score;
    SpaceshipMaster* sm = Rocket();
    GameSave::SaveBestScore(score, sm ? sm->Position().y : 0.0f);
}

void GameCugtas::OnFlightEnded(FlightEndCause cause) {
    if (cause != FlightEndCause::None) LastEndCause = cause;
    // The descent may already have stored this score as the best; checking again could compare it
    // with itself and clear the flag. A rocket that explodes while still climbing gets its first
    // check here.
    if (!HighscoreMade) CheckHighscore();
    switch (cause) {
        case FlightEndCause::Landed:
            StartSequence(OnFlightLanded());
            break;
        case FlightEndCause::Exploded:
            StartSequence(OnFlightExploded());
            break;
        case FlightEndCause::StayedInSpace:
            StartSequence(OnFlightStayedInSpace());
            break;
        case FlightEndCause::None:
            break;
    }
}

vx::Sequence GameCugtas::OnFlightLanded() {
    // Stored ahead of the event and the wait, because OnLandingStored tells its listeners that the
    // colony is saved.
    if (SolarSystem* ss = SolarSystem::Instance()) ss->SaveNewPopulationData();
    OnLandingStored.Invoke();
    co_await vx::WaitSeconds{1.0f};
    // Looked up again, since a pointer taken before the wait could be stale by now.
    if (SolarSystem* ss = SolarSystem::Instance()) ss->OnLand();
    if (PlanetManager* pm = PlanetManager::Instance()) pm->OnLanded();
    OnGameOver(FlightEndCause::Landed, HighscoreMade);
}

vx::Sequence GameCugtas::OnFlightExploded() {
    AudioMusicSource::ChangeClip(AudioMaster::Generic.BG_Death);
    OnDeathStarted.Invoke();
    co_await vx::WaitSeconds{1.0f};
    OnGameOver(FlightEndCause::Exploded, HighscoreMade);
}

vx::Sequence GameCugtas::OnFlightStayedInSpace() {
    co_await vx::WaitSeconds{0.1f};
    OnGameOver(FlightEndCause::StayedInSpace, HighscoreMade);
}
