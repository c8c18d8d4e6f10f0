#pragma once
// The catalogue of rocket models (one per discovery position), invention models and capsule
// heads, with the found-capsule counters computed once when the scene starts.

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/solarsystem/BoxItem.h"

class VesselLibrary : public vx::SingletonBehaviour<VesselLibrary> {
public:
    // Settings (scene data). Position i of the two model lists is for the solar system
    // discovered (i + 1)-th; capsule entry 0 is the capsule every player has.
    std::vector<vx::Prefab> m_spaceships;  // each builds a Vesselship
    std::vector<vx::Prefab> m_inventions;
    std::vector<BoxItem> m_capsuleHeads;

    // Set at creation. CurrentCapsule points into m_capsuleHeads (which must not be resized
    // after creation); it is none only while the catalogue is empty.
    BoxItem* CurrentCapsule = nullptr;
    bool CapsulesUnlocked = false;
    bool AllCapsulesFound = true;
    int CapsulesFoundCount = 0;
    int CapsulesCount = 0;

    // CurrentCapsule = the saved capsule (entry 0 when the saved index is not in the catalogue).
    void UpdateCapsule();
    // A random entry that is neither found nor exclusive; none when every capsule is found.
    BoxItem* GetUnfoundCapsuleItem();
    // The rocket model of the current solar system's discovery position (the first model when
    // that position has none).
    vx::Prefab GetCurrentSpaceshipModel() const;
    vx::Prefab GetCurrentInventionModel() const;
    // Marks every catalogue entry found in the save and restarts the scene (developer cheat).
    static void UnlockAllCapsules();

    // The model position for a discovery index: index − 1, or 0 when out of range.
    static int ModelPosition(int discoveredSeqIndex, int modelCount);

    void Awake() override;
};
