/*
 * Turns the saved progress into the capsule in use, the capsule counters and the models for the
 * current solar system. Awake does the set-up once per scene: it picks the capsule first, then
 * fills each entry's Found flag and the counters from the save. The random pick of an unfound
 * capsule reads those flags, while the model getters ask the save for the discovery position at
 * each call. Pointers handed out lead into m_capsuleHeads.
 */
#include "game/solarsystem/VesselLibrary.h"

#include "engine/platform/Log.h"
#include "game/frame/GameSave.h"
#include "game/loading/SceneController.h"
#include "game/frame/Constants.h"

void VesselLibrary::Awake() {
    SingletonBehaviour::Awake();
    CapsulesUnlocked = false;
    AllCapsulesFound = true;
    CapsulesFoundCount = 0;
    CapsulesCount = 0;
    // Runs before the Found flags below are filled, which works because UpdateCapsule asks the
    // save about ownership and not the flags.
    UpdateCapsule();

    // A duplicate pair is reported from both of its entries.
    for (std::size_t i = 0; i < m_capsuleHeads.size(); ++i)
        for (std::size_t j = 0; j < m_capsuleHeads.size(); ++j)
            if (i != j && m_capsuleHeads[i].Index == m_capsuleHeads[j].Index)
                vx::Log::Error("Duplicate Index found in Capsule Heads: " + m_capsuleHeads[i].Name);

    for (std::size_t i = 0; i < m_capsuleHeads.size(); ++i) {
        BoxItem& item = m_capsuleHeads[i];
        if (i == 0) {
            item.Found = true;  // every player's capsule, not counted
            continue;
        }
        item.Found = GameSave::IsCapsuleFound(item.Index);
        // An exclusive capsule counts as found here although its Found flag keeps what the save
        // says. With the first entry, one exclusive, one found and two unfound, CapsulesCount is
        // 4, CapsulesFoundCount 2, CapsulesUnlocked true and AllCapsulesFound false.
        if (item.Found || item.Exclusive) {
            CapsulesUnlocked = true;
            ++CapsulesFoundCount;
        } else {
            AllCapsulesFound = false;
        }
        ++CapsulesCount;
    }
}

void VesselLibrary::UpdateCapsule() {
    if (m_capsuleHeads.empty()) {
        CurrentCapsule = nullptr;
        return;
    }
    // The saved value is a position in m_capsuleHeads, whereas ownership is looked up by the
    // entry's own Index; the two need not be equal.
    const int index = GameSave::GetCapsulesIndex();
    if (index < 0 || index >= int(m_capsuleHeads.size())) {
        // A save from elsewhere (or a damaged one) must not leave the rocket without a capsule.
        vx::Log::Warning("Saved capsule " + std::to_string(index) +
                         " is not in the catalogue; using the first capsule");
        CurrentCapsule = &m_capsuleHeads[0];
        return;
    }
    BoxItem& saved = m_capsuleHeads[std::size_t(index)];
    // Only a capsule the player owns can be on the rocket (everyone's, the exclusive one, or one
    // found); a save that says otherwise keeps its value but flies the first capsule.
    if (index != 0 && !saved.Exclusive && !GameSave::IsCapsuleFound(saved.Index)) {
        vx::Log::Warning("Saved capsule " + std::to_string(index) +
                         " has not been found; using the first capsule");
        CurrentCapsule = &m_capsuleHeads[0];
        return;
    }
    CurrentCapsule = &saved;
}

BoxItem* VesselLibrary::GetUnfoundCapsuleItem() {
    std::vector<BoxItem*> candidates;
    for (BoxItem& item : m_capsuleHeads)
        if (!item.Found && !item.Exclusive) candidates.push_back(&item);
    if (candidates.empty()) {
        vx::Log::Warning("GetUnfoundCapsuleItem: every capsule has been found");
        return nullptr;
    }
    return candidates[std::size_t(Constants::GetTrueRandomInt(0, int(candidates.size())))];
}

// With 5 models, discovery index 3 gives position 2, while 0 and 6 both give 0. Position 0 exists
// only in a filled list, so callers rule out an empty one first.
int VesselLibrary::ModelPosition(int discoveredSeqIndex, int modelCount) {
    const int i = discoveredSeqIndex - 1;
    return (i < 0 || i >= modelCount) ? 0 : i;
}

namespace {
int CurrentDiscoveredSeqIndex() {
    return GameSave::GetDiscoveredSeqIndex(GameSave::GetCurrentSolarSystemIndex());
}
}  // namespace

vx::Prefab VesselLibrary::GetCurrentSpaceshipModel() const {
    if (m_spaceships.empty()) {
        vx::Log::Error("VesselLibrary: no rocket models");
        return {};
    }
    return m_spaceships[std::size_t(
        ModelPosition(CurrentDiscoveredSeqIndex(), int(m_spaceships.size())))];
}

vx::Prefab VesselLibrary::GetCurrentInventionModel() const {
    if (m_inventions.empty()) {
        vx::Log::Error("VesselLibrary: no invention models");
        return {};
    }
    return m_inventions[std::size_t(
        ModelPosition(CurrentDiscoveredSeqIndex(), int(m_inventions.size())))];
}

void VesselLibrary::UnlockAllCapsules() {
    if (VesselLibrary* library = Instance())
        for (const BoxItem& item : library->m_capsuleHeads) GameSave::SaveCapsuleFound(item.Index);
    // The flags and counters are computed only in Awake, so the restart is what brings them in
    // line with the save.
    SceneController::Restart();
}
