#pragma once
// The flight state machine of the solar-system scene: turns taps into ignition and boosts, ranks
// each boost by its timing, watches for the turn from climbing to falling, gives up a rocket that
// drifts too long after its last pod, pulls a landing rocket to its planet, and reacts to the
// explosion and the touchdown. The physics is carried out by SpaceshipMaster.

#include <optional>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/BoostRankValue.h"
#include "game/frame/PlayState.h"

class SpaceshipMaster;
namespace vx {
class GameObject;
}

class OperateManager : public vx::SingletonBehaviour<OperateManager> {
public:
    using State = PlayState::Flight;

    // Class-wide flight data, reset each time the solar-system scene creates its manager.
    static inline State& _State = PlayState::FlightState;
    static inline vx::Ref<::SpaceshipMaster> SpaceshipMaster;
    static inline int MaxPods = 5;
    static inline int PodsLeft = 5;

    static inline vx::Event<> OnDescendStarted;
    static inline vx::Event<BoostRankValue, bool> OnBoostStarted;  // (rank, lastPod)
    static inline vx::Event<> OnLastBoostUsed;
    // The rocket has touched a planet, before the state turns to Landed.
    static inline vx::Event<> OnTouchdown;
    // The rocket no longer needs the boost window (exploded, or given up outside planet range):
    // the meter's running effect goes.
    static inline vx::Event<> OnBoostWindowGone;

    // Rank of the latest boost of this flight, for inspection; none before the first boost.
    static inline std::optional<BoostRankValue::RankValue> LastBoostRank;

    static bool FlightOnGoing() { return PlayState::FlightOnGoing(); }
    // The rocket has this many pod slots: a count beyond it could not be shown or flown.
    static constexpr int FullRocketPods = 10;
    // Every rocket starts with this many; the shop only adds to it.
    static constexpr int StartingPods = 5;
    static bool IsSpaceshipComplete() { return MaxPods >= FullRocketPods; }
    static std::string_view StateName(State state);

    // Settings (set by the scene builder).
    vx::AnimationCurve m_boostCurve;  // used fraction of the reference window → force factor
    BoostRankValues m_boostValues;    // five entries, strictest first

    void OnTap();
    static void SetState(State state);
    // Stores the count in the current solar system's record and rebuilds the rocket.
    void SetPodCount(int count);
    void AddPod();
    // Stores one pod more than the rocket has now, without building it yet: a pod is kept from
    // the moment it is paid for, whatever ends the build that shows it (a quit, a scene change).
    static void StorePaidPod();
    BoostRankValue GetBoostValues() const;
    void Explode();
    void OnLand(vx::GameObject* collidedObject);
    void OnBoostCompleted(bool lastPod);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void DoLaunch();
    void DoBoost();
    float CalculateBoostForce() const;
    void LandingSequence();  // the per-step landing pull
    void ClimbAndDescentWatch();

    bool m_lastBoostUsed = false;
    bool m_descending = false;
    float m_prevHeight = 0;
    float m_floatTimer = 0;
    vx::Subscription m_tapSubscription;
    vx::Subscription m_touchdownSub;
};
