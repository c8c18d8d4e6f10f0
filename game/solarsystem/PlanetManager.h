#pragma once
// Builds the stack of ten landable planets above the home planet from the solar system's seed
// and discovery position, keeps track of the planets the rocket has not yet passed, chooses the
// landing planet and may send a visitor to it.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"

class PlanetLibrary;
class PlanetObject;
class OriginPlanet;

class PlanetManager : public vx::SingletonBehaviour<PlanetManager> {
  public:
    // Height of the highest planet; the camera and the backdrop normalise heights by it.
    static inline float LastPlanetHeight = 1.0f;
    static inline vx::Ref<PlanetLibrary> Planets;
    // Where the rocket is (none without one): filled in by the flight, which is built above the
    // planets, so that they follow the rocket without knowing it.
    static inline std::function<const vx::Transform*()> RocketTransform;

    // Setting: the planet object model copied for every planet.
    vx::Prefab m_planetModel;

    // The planets not yet passed, lowest first; never emptied during a flight.
    const std::vector<vx::Ref<PlanetObject>>& LandablePlanets() const { return m_landablePlanets; }
    // The first of LandablePlanets (the one the rocket heads for), or none before the build.
    PlanetObject* NextPlanet() const;
    // Every planet of the stack, lowest first (passed ones included).
    const std::vector<vx::Ref<PlanetObject>>& AllPlanets() const { return m_allPlanets; }
    PlanetObject* LandingPlanet() const { return m_landingPlanet.Get(); }
    ::OriginPlanet* OriginPlanet() const { return m_originPlanet.Get(); }
    bool IsWithinPlanetRange() const { return m_isWithinPlanetRange; }

    void InstantiatePlanets();
    // Chooses the landing planet among LandablePlanets and may send the voyager or the capsule
    // satellite to it.
    void SetLandingPlanet();
    // Makes the touched planet the landing planet when none was chosen (a rocket given up
    // outside range that drifts into a planet still lands where it touched).
    void SetLandingPlanet(PlanetObject* planet);
    void OnLanded();
    // The rocket's last pod has fired: the planets take touchdowns two seconds later.
    void OnLastBoostUsed();
    void EnableColliders();
    void UpdateFlags();

    // Height of planet i for a discovery position: 145 + 7s + i × (80 + 5s).
    static float PlanetHeight(int index, int discoveredSeqIndex);
    // The landing choice over planet positions (lowest first) seen from p: a planet nearer than
    // the current choice hands the landing to the planet after it.
    static int ChooseLandingIndex(const std::vector<glm::vec3>& planets, const glm::vec3& p);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void InitializeVoyager();
    void InitializeCapsuleSatellite();
    vx::Sequence EnableCollidersSequence();

    std::vector<vx::Ref<PlanetObject>> m_landablePlanets;
    std::vector<vx::Ref<PlanetObject>> m_allPlanets;
    vx::Ref<PlanetObject> m_landingPlanet;
    vx::Ref<::OriginPlanet> m_originPlanet;
    bool m_isWithinPlanetRange = false;
    bool m_built = false;
};
