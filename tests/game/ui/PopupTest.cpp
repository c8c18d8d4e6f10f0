// The popup stacks: what shows, what the back key does, and the shared "animating" flag.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefStore.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/support/LogCapture.h"

namespace {

constexpr float kClipSeconds = 0.3f;

std::shared_ptr<vx::AnimationClip> Clip(const char* name) {
    auto clip = vx::AnimationClip::Create(name);
    clip->SetCurve("", vx::TrackProperty::ScaleX,
                   vx::AnimationCurve::Linear(0, 1, kClipSeconds, 1));
    return clip;
}

struct PopupTest : ::testing::Test {
    vx::Engine engine;
    PopupManager* manager = nullptr;
    Popup *a = nullptr, *b = nullptr, *c = nullptr, *quit = nullptr;

    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        PopupManager::IsPopupActing = false;
        UI_Generic::OnBackButton = nullptr;
        vx::BuildScope build;
        vx::GameObject* root = vx::GameObject::Create("UI_Generic");
        root->AddComponent<UI_Generic>();
        manager = root->AddComponent<PopupManager>();
        a = Make(root, "A", Popup::Type::Settings, true);
        b = Make(root, "B", Popup::Type::LevelUp, false);
        c = Make(root, "C", Popup::Type::EarthTransmission, true);
        quit = Make(root, "Quit", Popup::Type::QuitDialog, false);
    }
    void TearDown() override { PopupManager::IsPopupActing = false; }

    Popup* Make(vx::GameObject* root, const char* name, Popup::Type type, bool clips) {
        vx::GameObject* go = vx::GameObject::Create(name, &root->transform());
        auto* p = go->AddComponent<Popup>();
        p->m_type = type;
        p->m_content = vx::GameObject::Create("Content", &go->transform());
        if (clips) {
            p->m_animator = go->AddComponent<vx::AnimationPlayer>();
            p->m_appearAnimation = Clip((std::string(name) + "In").c_str());
            p->m_disappearAnimation = Clip((std::string(name) + "Out").c_str());
        }
        return p;
    }
    void Frames(int n = 1) { engine.RunFrames(n); }
    void WhileAnimating() { Frames(int(kClipSeconds * 60) + 3); }
    void Back() {
        ASSERT_TRUE(UI_Generic::OnBackButton);
        auto action = UI_Generic::OnBackButton;
        action();
    }
    std::vector<Popup*> Stack() const { return manager->Stack(); }
};

TEST_F(PopupTest, OnAnEmptyStackAPopupOpensTheBackKeyClosesItAndThenOffersToQuit) {
    Frames();
    manager->OpenPopup(a, false);
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(PopupManager::IsPopupActing);  // its appear clip plays
    WhileAnimating();
    EXPECT_FALSE(PopupManager::IsPopupActing);

    manager->OpenPopup(a, false);  // already on top: nothing
    EXPECT_EQ(Stack(), std::vector<Popup*>{a});
    EXPECT_FALSE(PopupManager::IsPopupActing);

    Back();
    WhileAnimating();
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(Stack().empty());
    Back();  // the default action again: the quit dialog
    EXPECT_TRUE(quit->IsShown());
}

TEST_F(PopupTest, TwoRequestsInOneFrameDependOnTheFirstPopupsClip) {
    Frames();
    // With an appear clip playing, the second request is dropped, not queued.
    manager->OpenPopup(a, false);
    manager->OpenPopup(b, false);
    WhileAnimating();
    EXPECT_EQ(Stack(), std::vector<Popup*>{a});
    EXPECT_FALSE(b->IsShown());

    // A popup without clips opens in the same frame, so the second request covers it.
    manager->CloseTopPopup();
    WhileAnimating();
    manager->OpenPopup(b, false);
    EXPECT_FALSE(PopupManager::IsPopupActing);
    manager->OpenPopup(c, false);
    EXPECT_EQ(Stack(), (std::vector<Popup*>{b, c}));
    EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(c->IsShown());
}

TEST_F(PopupTest, AClosePendingWhileTheAppearClipPlaysIsDropped) {
    Frames();
    manager->OpenPopup(a, false);
    Frames(3);
    manager->CloseTopPopup();
    WhileAnimating();
    EXPECT_TRUE(a->IsShown());
    EXPECT_EQ(Stack(), std::vector<Popup*>{a});
}

TEST_F(PopupTest, ACoveredPopupComesBackWithItsClipAndOwnsTheBackKeyAgain) {
    Frames();
    manager->OpenPopup(a, false);
    WhileAnimating();
    manager->OpenPopup(c, false);  // closes A (clip), then C opens
    WhileAnimating();
    WhileAnimating();
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(c->IsShown());
    // Opening A again stacks it a second time: A, C, A.
    manager->OpenPopup(a, false);
    WhileAnimating();
    WhileAnimating();
    EXPECT_EQ(Stack(), (std::vector<Popup*>{a, c, a}));

    Back();  // closes the top A; C comes back
    WhileAnimating();
    EXPECT_TRUE(c->IsShown());
    EXPECT_TRUE(c->m_animator->IsPlaying("CIn"));
    WhileAnimating();
    Back();  // closes C; the first A comes back with its appear clip
    Frames(int(kClipSeconds * 60) + 1);
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(a->m_animator->IsPlaying("AIn"));
    WhileAnimating();
    Back();
    WhileAnimating();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupTest, APopupWithoutClipsNeverLeavesTheFlagSet) {
    Frames();
    manager->OpenPopup(b, false);
    EXPECT_TRUE(b->IsShown());
    EXPECT_FALSE(PopupManager::IsPopupActing);
    manager->CloseTopPopup();
    EXPECT_FALSE(b->IsShown());
    EXPECT_FALSE(PopupManager::IsPopupActing);
}

TEST_F(PopupTest, APopupSwitchedOffMidAnimationReleasesTheSharedFlag) {
    // Left set, the flag would block every popup and every flight tap for good.
    Frames();
    manager->OpenPopup(a, false);
    ASSERT_TRUE(PopupManager::IsPopupActing);
    a->gameObject().SetActive(false);
    EXPECT_FALSE(PopupManager::IsPopupActing);
    manager->OpenPopup(c, false);
    vx::GameObject::Destroy(&c->gameObject());
    Frames();
    EXPECT_FALSE(PopupManager::IsPopupActing);
}

TEST_F(PopupTest, AnUnknownTypeIsLoggedByName) {
    testsupport::LogCapture log;
    Frames();
    EXPECT_EQ(manager->GetPopupByType(Popup::Type::Hospital), nullptr);
    EXPECT_EQ(log.Count("Couldn't find Popup of type Hospital"), 1);
    EXPECT_EQ(manager->GetPopupByType(Popup::Type::LevelUp), b);
}

// A manager knows the popups shown under its screen in the screen's order, wherever they sit:
// on its own object, nested in another popup, two on one object, moved before their elder
// siblings; not those switched off or on another screen.
TEST_F(PopupTest, AManagerKnowsThePopupsUnderItsScreenInTheScreensOrder) {
    PopupManager* second = nullptr;
    vx::GameObject* screen = nullptr;
    std::vector<Popup*> expected;
    {
        vx::BuildScope build;
        screen = vx::GameObject::Create("Screen");
        auto* off = vx::GameObject::Create("Off", &screen->transform());
        auto* outer = vx::GameObject::Create("Outer", &screen->transform());
        auto* twice = vx::GameObject::Create("Twice", &screen->transform());
        auto* moved = vx::GameObject::Create("Moved", &screen->transform());
        moved->transform().SetSiblingIndex(0);
        auto* inner = vx::GameObject::Create("Inner", &outer->transform());
        Popup* mine = screen->AddComponent<Popup>();
        second = screen->AddComponent<PopupManager>();
        Popup* own = screen->AddComponent<Popup>();
        Popup* innerPopup = inner->AddComponent<Popup>();
        Popup* outerPopup = outer->AddComponent<Popup>();
        Popup* first = twice->AddComponent<Popup>();
        Popup* last = twice->AddComponent<Popup>();
        Popup* movedPopup = moved->AddComponent<Popup>();
        off->AddComponent<Popup>();
        off->SetActive(false);
        expected = {mine, own, movedPopup, outerPopup, innerPopup, first, last};
    }
    Frames();
    std::vector<Popup*> known;
    for (const auto& p : second->Popups()) known.push_back(p.Get());
    EXPECT_EQ(known, expected);
    EXPECT_EQ(known, screen->GetComponentsInChildren<Popup>(false));
    EXPECT_EQ(manager->Popups().size(), 4u);  // the fixture's screen keeps its own four
}

}  // namespace
