#pragma once
// The galaxy map's bookkeeping: every star's ID, name and looks from the galaxy seed, the
// discovery count and order, the galaxy ship's launch and landing, and the switch to a chosen
// solar system. The static part (counts, the selected star, the discovery flag) is read by every
// scene.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/frame/GameSave.h"
#include "game/frame/LFSRState.h"
#include "game/frame/PlayState.h"

class GalaxySolarSystemStar;
class GalaxyRings;
class GalaxySpaceship;

class GalaxySolarSystemManager : public vx::SingletonBehaviour<GalaxySolarSystemManager> {
  public:
    static inline int& DiscoveredSolarSystems = PlayState::DiscoveredSolarSystems;
    // Set when the galaxy ship founds a solar system; the next solar-system scene greets it.
    static inline bool NewSolarSystemDiscovered = false;
    // The selected star while the galaxy scene runs (none in other scenes).
    static inline vx::Ref<GalaxySolarSystemStar> CurrentSolarSystem;

    bool GalaxyShipFlying = false;

    // What the screens follow (each raised where the map's step happens):
    // the first visit, before the camera's introduction (the welcome hint shows);
    static inline vx::Event<> OnFirstVisit;
    // the galaxy ship's launch (the map's labels and the HUD go);
    static inline vx::Event<> OnGalaxyShipLaunched;
    // a discovery, a moment after the landing: the galaxy screen opens its popup for it and sets
    // `shown`; unshown, the manager enters the new system at once;
    static inline vx::Event<const GameSave::SolarSystemData&, bool&> OnSolarSystemFound;
    // a chosen system about to be entered (the screen fades out).
    static inline vx::Event<> OnSolarSystemEntering;

    // Scene data.
    vx::Ref<GalaxySolarSystemStar> m_startSolarSystem;
    vx::Ref<GalaxySpaceship> m_galaxySpaceship;
    vx::Ref<GalaxyRings> m_galaxyRings;

    // Caches the discovered-system count from the save (every scene's start).
    static void InitializeSolarSystemCount();
    static bool DiscoveredAllSolarSystems();
    // Rank one above the discoveries, and the coins unless only the home system is known.
    static bool IsGalaxyShipAvailable();
    // The selected solar system's record: the live star's in the galaxy, else the save's.
    static GameSave::SolarSystemData CurrentSolarSystemRecord();
    static GalaxyRings* Rings();

    void LaunchGalaxySpaceship();
    void SelectSolarSystem(GalaxySolarSystemStar* star);
    void OnLanded(GalaxySolarSystemStar* star);

    GalaxySolarSystemStar* GetSolarSystemStarByID(int id) const;
    // The nearest undiscovered star, twice (none when all are discovered).
    std::vector<GalaxySolarSystemStar*> GetThreeClosestSolarSystemStar(const glm::vec3& p) const;
    std::vector<glm::vec3> CalculateGravityForces(const glm::vec3& p) const;
    GalaxySolarSystemStar* NearestUndiscovered(const glm::vec3& p) const;

    const std::vector<vx::Ref<GalaxySolarSystemStar>>& Stars() const { return m_solarSystems; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The two passes that number and name the stars (exposed for tests).
    void InitializeSolarSystems(LFSRState random);
    void SaveFirstSolarSystem(LFSRState random);
    void DuplicateCheck() const;

  private:
    vx::Sequence GalaxyShipLaunchSequence();
    vx::Sequence GalaxyShipLandedSequence(GameSave::SolarSystemData data);
    vx::Sequence LoadSolarSystem();

    std::vector<vx::Ref<GalaxySolarSystemStar>> m_solarSystems;
    bool m_loading = false;
};
