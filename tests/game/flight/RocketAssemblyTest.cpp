// The rocket's parts: pods shown and dropped, the capsule swapped and shed, the catalogue's
// counters and fall-backs, and the bounds the body is aligned by.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/content/RocketModels.h"
#include "game/flight/SpaceshipCapsuleHead.h"
#include "game/flight/SpaceshipPod.h"
#include "game/solarsystem/VisualFX.h"
#include "game/frame/GameSave.h"
#include "tests/game/flight/RocketFixture.h"
#include "tests/game/support/LogCapture.h"

namespace {

using testsupport::RocketTest;

// True only if the pod has at least one flame and each is alive and playing. The empty check is
// needed because all_of is true for an empty list. A false result means some flame is not playing,
// not that all have stopped.
bool ThrustPlaying(const SpaceshipPod& pod) {
    const auto& fx = pod.ThrustFX();
    return !fx.empty() &&
           std::all_of(fx.begin(), fx.end(), [](const auto& f) { return f && f->IsPlaying(); });
}

// Membership goes by the hierarchy: a live renderer counts when its transform lies under root,
// whether or not it is active.
bool Contains(const std::vector<vx::Ref<vx::MeshRenderer>>& list, const vx::GameObject& root) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) {
        return r && r->transform().IsChildOf(&root.transform());
    });
}

TEST_F(RocketTest, FivePodsShowTheCapsuleAndFourBoostersAndDropFromTheBottom) {
    BuildAssembled(5);
    Vesselship* ship = Ship();
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->PodList.size(), 5u);
    EXPECT_EQ(ship->PodList[0].Get(), ship->CapsuleHead());
    // m_pods holds the slots and PodList the pods in use, so slots 0 to 4 must be visible and
    // later ones hidden.
    for (std::size_t i = 0; i < ship->m_pods.size(); ++i)
        EXPECT_EQ(ship->m_pods[i]->IsVisible(), i < 5) << "slot " << i;

    // Launching makes the bottom pod, the last of PodList, the burning one.
    ship->OnLaunch();
    EXPECT_EQ(ship->LastPod.Get(), ship->PodList.back().Get());
    EXPECT_TRUE(ThrustPlaying(*ship->LastPod));

    std::vector<SpaceshipPod*> dropped;
    // Four boosts take the list from five pods to the capsule alone.
    for (int boost = 0; boost < 4; ++boost) {
        // Fetched before UsePod, which takes this pod off the list and moves LastPod to the one
        // above it.
        SpaceshipPod* bottom = ship->PodList.back().Get();
        ship->UsePod();
        dropped.push_back(bottom);
        EXPECT_FALSE(ThrustPlaying(*bottom));
        EXPECT_TRUE(ThrustPlaying(*ship->LastPod)) << "the new bottom pod burns";
    }
    ASSERT_EQ(ship->PodList.size(), 1u);
    EXPECT_EQ(ship->LastPod.Get(), ship->CapsuleHead());

    // The pieces fly off on bodies of their own, out of the rocket.
    for (SpaceshipPod* pod : dropped) {
        EXPECT_FALSE(pod->transform().IsChildOf(&ship->transform()));
        ASSERT_FALSE(pod->MeshRenderers.empty());
        // Each renderer's object has left its pod too, so the body and the missing parent are
        // checked on the piece, not on the pod.
        for (const auto& r : pod->MeshRenderers) {
            vx::Rigidbody* body = r->gameObject().GetComponent<vx::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->Drag(), 1.0f);
            EXPECT_FALSE(body->UseGravity());
            EXPECT_EQ(r->transform().Parent(), nullptr);
        }
    }

    // Nothing is left to drop: the capsule is what lands.
    ship->UsePod();
    EXPECT_EQ(ship->PodList.size(), 1u);
    EXPECT_EQ(ship->LastPod.Get(), ship->CapsuleHead());
}

TEST_F(RocketTest, SwappingTheCapsuleOnThePadKeepsPodsAndLeavesTheColliderOff) {
    BuildAssembled(7);
    Vesselship* ship = Ship();
    // A Ref turns false once its object is destroyed; a raw pointer could not show that the old
    // capsule is gone.
    vx::Ref<SpaceshipCapsuleHead> old(ship->CapsuleHead());
    ship->InstantiateCapsule(CapsuleCatalogue::CapsuleModel(3));
    Frames(1);  // destruction is deferred to the end of the frame

    EXPECT_FALSE(old);
    ASSERT_NE(ship->CapsuleHead(), nullptr);
    EXPECT_EQ(ship->PodList.size(), 7u);
    EXPECT_EQ(ship->PodList[0].Get(), ship->CapsuleHead());
    // The collider must exist after the swap but stay disabled while the rocket is still on the
    // pad.
    ASSERT_NE(ship->ShipCollider(), nullptr);
    EXPECT_FALSE(ship->ShipCollider()->Enabled());
    EXPECT_TRUE(ship->CapsuleHead()->gameObject().CompareTag("Spaceship"));
    EXPECT_TRUE(ship->gameObject().CompareTag("Spaceship"));
}

// The discovery index counts from one, so with five models 1 gives position 0 and 5 gives position
// 4. Zero, a negative index and one past the last model, such as 6, all give position 0.
TEST(VesselLibraryModels, DiscoveryPositionPicksTheModelAndFallsBackToTheFirst) {
    struct Case {
        int discovered, models, expected;
    };
    for (const Case& c : {Case{0, 5, 0}, Case{1, 5, 0}, Case{2, 5, 1}, Case{5, 5, 4}, Case{6, 5, 0},
                          Case{-3, 5, 0}})
        EXPECT_EQ(VesselLibrary::ModelPosition(c.discovered, c.models), c.expected)
            << "discovered " << c.discovered;
}

TEST_F(RocketTest, ANeverDiscoveredSystemFliesTheFirstModel) {
    GameSave::SaveCurrentSolarSystemIndex(7);  // no record: discovery index 0
    BuildAssembled(5);
    EXPECT_EQ(Ship()->gameObject().Name(), "Rocket0");
}

TEST_F(RocketTest, TheThirdDiscoveredSystemFliesTheThirdModel) {
    // The record and the current system are saved before assembly, where the model is chosen.
    // Discovery index 3 gives position 2, hence the name Rocket2.
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(7);
    data.DiscoveredSeqIndex = 3;
    GameSave::SaveSolarSystemData(7, data);
    GameSave::SaveCurrentSolarSystemIndex(7);
    BuildAssembled(5);
    EXPECT_EQ(Ship()->gameObject().Name(), "Rocket2");
}

TEST_F(RocketTest, BoundsBottomFollowsTheLongAxisOfATiltedRocket) {
    BuildAssembled(5);
    Vesselship* ship = Ship();
    vx::Transform& t = ship->transform();
    const glm::vec3 pivot = t.Position();
    const glm::vec3 upright = ship->GetBoundsBottom();
    const glm::quat tilt = vx::Transform::Euler(glm::vec3(0, 0, 90));
    // The tilt is multiplied on the left, so it turns the rocket about the world's z axis whatever
    // rotation it already had.
    t.SetRotation(tilt * t.Rotation());
    const glm::vec3 tilted = ship->GetBoundsBottom();

    // The bottom must turn with the rocket about its pivot. An upright offset of (0, -8, 0), for
    // example, becomes (8, 0, 0) after the quarter turn, whereas the lowest point of a
    // world-aligned box would stay below the pivot.
    const glm::vec3 expected = pivot + tilt * (upright - pivot);
    EXPECT_NEAR(tilted.x, expected.x, 1e-3f);
    EXPECT_NEAR(tilted.y, expected.y, 1e-3f);
    EXPECT_NEAR(tilted.z, expected.z, 1e-3f);
    // Lying on its side, the end of its long axis is far to the side, not below it.
    EXPECT_GT(std::abs(tilted.x - pivot.x), 5.0f);
    EXPECT_NEAR(tilted.y, pivot.y, 0.5f);
}

// Builds a library on its own from a short handwritten catalogue, so each test decides exactly
// which capsules exist.
class CatalogueTest : public testsupport::FreshStore {
  protected:
    CatalogueTest() { engine.AddSubsystem(&physics); }
    VesselLibrary* Library(std::vector<BoxItem> items) {
        // The items are set after AddComponent but before this scope closes on return, which is
        // when the library works out its counters and current capsule. Tests read those without
        // running a frame, so anything they save as found or selected for that first pass must be
        // saved before calling Library.
        vx::BuildScope build;
        auto* lib = vx::GameObject::Create("VesselLibrary")->AddComponent<VesselLibrary>();
        lib->m_capsuleHeads = std::move(items);
        return lib;
    }
    // Fills only what counting, drawing and choosing need; the model, satellite and flag fields
    // keep their defaults.
    static BoxItem Item(int index, const char* name, bool exclusive = false) {
        BoxItem b;
        b.Index = index;
        b.Name = name;
        b.Exclusive = exclusive;
        return b;
    }
    vx::Engine engine;
    vx::PhysicsWorld physics;
};

TEST_F(CatalogueTest, CountersSkipTheDefaultAndCountExclusivesAsUnlocked) {
    // Saved before the library is built so that its first count includes it.
    GameSave::SaveCapsuleFound(1);
    VesselLibrary* lib = Library(
        {Item(0, "default"), Item(1, "found"), Item(2, "exclusive", true), Item(3, "missing")});
    // Items 1, 2 and 3 are counted and the default is not. Found are item 1 by its save and item 2
    // as an exclusive, which makes two and leaves only item 3 to draw.
    EXPECT_EQ(lib->CapsulesCount, 3);
    EXPECT_EQ(lib->CapsulesFoundCount, 2);
    EXPECT_TRUE(lib->CapsulesUnlocked);
    EXPECT_FALSE(lib->AllCapsulesFound);
    // The default is marked found although it is left out of both counts.
    EXPECT_TRUE(lib->m_capsuleHeads[0].Found);
    // Drawn many times, so that a draw able to return a found item as well does not pass by luck.
    for (int i = 0; i < 40; ++i) {
        BoxItem* drawn = lib->GetUnfoundCapsuleItem();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->Index, 3);
    }
}

TEST_F(CatalogueTest, WithEveryCapsuleFoundNoneIsDrawn) {
    GameSave::SaveCapsuleFound(1);
    testsupport::LogCapture log;
    // Item 1 is found by its save and item 2 by being exclusive, so no candidate is left. The draw
    // then returns null, which callers have to expect.
    VesselLibrary* lib = Library({Item(0, "default"), Item(1, "found"), Item(2, "x", true)});
    EXPECT_TRUE(lib->AllCapsulesFound);
    EXPECT_EQ(lib->GetUnfoundCapsuleItem(), nullptr);
}

TEST_F(CatalogueTest, DuplicateIndexesAreReportedFromBothEntries) {
    testsupport::LogCapture log;
    Library({Item(0, "default"), Item(1, "alpha"), Item(1, "beta")});
    // Other log lines are filtered out. One clashing pair gives two reports, in catalogue order,
    // each naming its own entry.
    std::vector<std::string> reports;
    for (const std::string& line : log.lines)
        if (line.find("Duplicate Index found in Capsule Heads: ") != std::string::npos)
            reports.push_back(line);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("alpha"), std::string::npos);
    EXPECT_NE(reports[1].find("beta"), std::string::npos);
}

TEST_F(CatalogueTest, ASavedCapsuleOutsideTheCatalogueOrNotFoundFallsBackToTheFirst) {
    // Index 42 lies outside the three items, and it is saved first because the library picks its
    // current capsule as it is built.
    GameSave::SaveCapsuleIndex(42);
    testsupport::LogCapture log;
    VesselLibrary* lib = Library({Item(0, "default"), Item(1, "other"), Item(2, "gold", true)});
    ASSERT_NE(lib->CurrentCapsule, nullptr);
    EXPECT_EQ(lib->CurrentCapsule->Index, 0);
    // The rows share one store and a found mark is not taken back, so their order matters: capsule
    // 1 must be tried as not found before the next row marks it found.
    struct Case {
        int saved;
        bool found;
        int flown;
    };
    // A capsule not found yet is not the player's; the exclusive one always is.
    for (Case c : {Case{1, false, 0}, Case{1, true, 1}, Case{2, false, 2}, Case{-3, false, 0}}) {
        if (c.found) GameSave::SaveCapsuleFound(c.saved);
        GameSave::SaveCapsuleIndex(c.saved);
        // Reads the saved index again, so one library can serve all the rows.
        lib->UpdateCapsule();
        EXPECT_EQ(lib->CurrentCapsule->Index, c.flown) << "saved " << c.saved;
        EXPECT_EQ(GameSave::GetCapsulesIndex(), c.saved);  // the save itself is left as it was
    }
    // Only the first row gives this message: 42 and -3 are outside the catalogue, and the
    // exclusive capsule needs no found mark.
    EXPECT_EQ(log.Count("Saved capsule 1 has not been found; using the first capsule"), 1);
}

TEST(CapsuleContent, TheCatalogueIsCompleteAndIndexedByPosition) {
    const std::vector<BoxItem> items = CapsuleCatalogue::Entries();
    ASSERT_GE(items.size(), 8u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Index and position must agree, so that a saved index can also be used as a place in the
        // list.
        EXPECT_EQ(items[i].Index, int(i));
        EXPECT_EQ(items[i].Exclusive, i == std::size_t(CapsuleCatalogue::kExclusiveIndex));
        EXPECT_TRUE(items[i].Capsule && items[i].Satellite && items[i].FlagTexture);
        names.insert(items[i].Name);
    }
    // The set drops repeated names, so equal sizes mean that no two capsules share one.
    EXPECT_EQ(names.size(), items.size());
    EXPECT_EQ(RocketModels::ModelCount(), Constants::SolarSystemCount + 1);
}

TEST_F(RocketTest, TheCapsuleFliesShieldedShedsItAndOpensItsFeetOnTouchdown) {
    BuildAssembled(5);
    SpaceshipCapsuleHead* head = Ship()->CapsuleHead();
    ASSERT_TRUE(head->m_shield && head->m_base && head->m_feet);
    EXPECT_TRUE(head->m_shield->gameObject().ActiveSelf());
    EXPECT_FALSE(head->m_base->ActiveSelf());
    EXPECT_FALSE(head->m_feet->ActiveSelf());
    // Counted as it stands on a planet: base and feet in, shield out.
    EXPECT_TRUE(Contains(head->MeshRenderers, *head->m_base));
    EXPECT_TRUE(Contains(head->MeshRenderers, *head->m_feet));
    EXPECT_FALSE(Contains(head->MeshRenderers, head->m_shield->gameObject()));

    // Noted before the shield is let go, as the start for measuring how far it travels.
    const glm::vec3 shieldStart = head->m_shield->transform().Position();
    // Shows the base and frees the shield: it loses its parent and stops being kinematic, so
    // physics can carry it away over the next ten frames. The feet wait for OnLand.
    Ship()->OnLastBoostUsed();
    EXPECT_TRUE(head->m_base->ActiveSelf());
    EXPECT_EQ(head->m_shield->transform().Parent(), nullptr);
    EXPECT_FALSE(head->m_shield->IsKinematic());
    Frames(10);
    EXPECT_LT(head->m_shield->transform().Position().x, shieldStart.x - 0.5f)
        << "pushed off along -x";

    Ship()->OnLand();
    EXPECT_TRUE(head->m_feet->ActiveSelf());
}

TEST_F(RocketTest, ADisplayedCapsuleShowsBaseAndFeetAndHasNoFlames) {
    // Made directly from the catalogue with no rocket around it.
    vx::GameObject* copy = vx::Instantiate(CapsuleCatalogue::CapsuleModel(1), nullptr);
    auto* head = copy->GetComponent<SpaceshipCapsuleHead>();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->ThrustFX().empty());
    // Goes straight to the standing look without the last boost or a landing. The shield is
    // switched off here, not thrown off as in flight.
    head->SetPopupState();
    EXPECT_TRUE(head->m_base->ActiveSelf());
    EXPECT_TRUE(head->m_feet->ActiveSelf());
    EXPECT_FALSE(head->m_shield->gameObject().ActiveSelf());
}

}  // namespace
