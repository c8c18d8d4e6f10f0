#include <functional>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "CoreFixture.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Prefab.h"

namespace vx::test {
namespace {

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : m_id(std::move(id)) {}
    void Awake() override { Trace().push_back(m_id + ".Awake"); }
    void OnEnable() override { Trace().push_back(m_id + ".OnEnable"); }
    void Start() override { Trace().push_back(m_id + ".Start"); }
    void Update() override {
        if (updates++ == 0) Trace().push_back(m_id + ".Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Trace().push_back(m_id + ".OnDisable"); }
    void OnDestroy() override { Trace().push_back(m_id + ".OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;
    std::string m_id;
};

long IndexOf(const std::string& entry) {
    auto& t = Trace();
    auto it = std::find(t.begin(), t.end(), entry);
    return it == t.end() ? -1 : long(it - t.begin());
}

TEST_F(CoreTest, SceneCreationStepsAllRunBeforeAnyStart) {
    engine.Scenes().Register("S", [] {
        GameObject::Create("a")->AddComponent<Recorder>("a");
        GameObject::Create("b")->AddComponent<Recorder>("b");
        // A builder configures after AddComponent; the creation step must see the result.
        EXPECT_TRUE(Trace().empty());
    });
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("S"));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.Frame(1 / 60.f);
    EXPECT_LT(IndexOf("b.OnEnable"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivationAndDeactivationDetaches) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    parent->SetActive(false);
    auto* rec = child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Trace().empty());  // inactive in hierarchy: no creation step yet
    engine.Frame(1 / 60.f);
    EXPECT_EQ(rec->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(rec->updates, 1);
    parent->SetActive(false);
    EXPECT_EQ(Trace().back(), "c.OnDisable");
    engine.Frame(1 / 60.f);
    EXPECT_EQ(rec->updates, 1);  // no frame step while inactive
    rec->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(Trace().back(), "c.OnDisable");  // a disabled component is not enabled again
}

// A part whose OnEnable adds parts to its own object as the object is switched on: the list
// being walked grows and moves. Every part there at the switch is reached once, in order; the
// added ones wake as they are added.
class Grower : public Recorder {
public:
    using Recorder::Recorder;
    void OnEnable() override {
        Recorder::OnEnable();
        if (grown) return;
        grown = true;
        for (int i = 0; i < 5; ++i) gameObject().AddComponent<Recorder>("n" + std::to_string(i));
    }
    bool grown = false;
};

TEST_F(CoreTest, PartsAddedWhileTheirObjectIsSwitchedOnDoNotUpsetTheWalk) {
    GameObject* go = GameObject::Create("g");
    go->SetActive(false);
    go->AddComponent<Grower>("a");
    go->AddComponent<Recorder>("b");
    go->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "n0.Awake",
                                                 "n0.OnEnable", "n1.Awake", "n1.OnEnable",
                                                 "n2.Awake", "n2.OnEnable", "n3.Awake",
                                                 "n3.OnEnable", "n4.Awake", "n4.OnEnable",
                                                 "b.Awake", "b.OnEnable"}));
    Trace().clear();
    go->SetActive(false);
    EXPECT_EQ(Trace().size(), 7u);
    EXPECT_EQ(Trace().front(), "a.OnDisable");
    EXPECT_EQ(Trace().back(), "n4.OnDisable");
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    child->AddComponent<Recorder>("c");
    Ref<GameObject> rootRef(root), childRef(child);
    GameObject::Destroy(root);
    EXPECT_TRUE(rootRef);  // still there until the frame ends
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The first reference to a part taken in between reads as none once it is freed, too.
    Ref<Component> partRef(child->GetComponent<Recorder>());
    EXPECT_TRUE(partRef);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(Trace().back(), "c.OnDestroy");
}

// A destroy callback may destroy more: those objects wait for a batch of their own. A survivor
// losing a child keeps the rest of its children.
TEST_F(CoreTest, ObjectsDestroyedByADestroyCallbackGoInTheNextBatch) {
    struct Hook : Component {
        void OnDestroy() override {
            Trace().push_back("hook.OnDestroy");
            GameObject::Destroy(other.Get());
        }
        Ref<GameObject> other;
    };
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* root = GameObject::Create("root", &keeper->transform());
    GameObject::Create("child", &root->transform())->AddComponent<Recorder>("child");
    GameObject* kept = GameObject::Create("kept", &keeper->transform());
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Recorder>("other");
    root->AddComponent<Hook>()->other = other;
    Ref<GameObject> rootRef(root), otherRef(other);
    engine.Frame(1 / 60.f);
    Trace().clear();
    GameObject::Destroy(root);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"child.OnDisable", "hook.OnDestroy",
                                                 "child.OnDestroy", "other.OnDisable",
                                                 "other.OnDestroy"}));
    EXPECT_EQ(keeper->transform().Children(), (std::vector<Transform*>{&kept->transform()}));
    EXPECT_EQ(World::Current().Objects(), (std::vector<GameObject*>{keeper, kept}));
    engine.Frame(1 / 60.f);
}

// The destroy callbacks of a dying object may change its own parts: a part added to it (its
// list of parts grows under the walk) or a later part destroyed on its own (queued, then freed
// with the object) must neither be read after it is freed nor be called twice.
TEST_F(CoreTest, DestroyCallbacksMayAddOrDestroyPartsOfTheirDyingObject) {
    enum class When { OnDisable, OnDestroy };
    enum class Does { AddsAPart, DestroysALaterPart };
    struct Hook : Component {
        void OnDisable() override {
            if (when == When::OnDisable) Act();
        }
        void OnDestroy() override {
            if (when == When::OnDestroy) Act();
        }
        void Act() {
            if (does == Does::AddsAPart)
                gameObject().AddComponent<Recorder>("late");
            else
                GameObject::Destroy(gameObject().GetComponent<Recorder>());
        }
        When when = When::OnDisable;
        Does does = Does::AddsAPart;
    };
    for (When when : {When::OnDisable, When::OnDestroy}) {
        for (Does does : {Does::AddsAPart, Does::DestroysALaterPart}) {
            SCOPED_TRACE(int(when) * 2 + int(does));
            GameObject* go = GameObject::Create("dying");
            auto* hook = go->AddComponent<Hook>();
            hook->when = when;
            hook->does = does;
            go->AddComponent<Recorder>("b");
            engine.Frame(1 / 60.f);
            Trace().clear();
            Ref<GameObject> goRef(go);
            GameObject::Destroy(go);
            engine.Frame(1 / 60.f);
            EXPECT_FALSE(goRef);
            std::vector<std::string> ofB;
            std::copy_if(Trace().begin(), Trace().end(), std::back_inserter(ofB),
                         [](const std::string& e) { return e.starts_with("b."); });
            EXPECT_EQ(ofB, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
            engine.Frame(1 / 60.f);
            EXPECT_TRUE(World::Current().Objects().empty());
        }
    }
}

TEST_F(CoreTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> obj(GameObject::Create("x"));
    GameObject::Destroy(obj.Get(), 0.5f);
    engine.RunFrames(29);
    EXPECT_TRUE(obj);
    engine.RunFrames(2);
    EXPECT_FALSE(obj);
}

TEST_F(CoreTest, FixedStepsFollowScaledTimeAndFreezeAtZeroScale) {
    auto* rec = GameObject::Create("x")->AddComponent<Recorder>("x");
    engine.RunFrames(60);  // 1 s at 60 fps: 50 fixed steps of 0.02 s
    EXPECT_EQ(rec->fixedUpdates, 50);
    Time::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_EQ(rec->fixedUpdates, 50);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(rec->updates, 100);  // frame steps go on
    Time::SetTimeScale(1);
    engine.Frame(2.0f);  // a stall is clamped to 1/3 s of catch-up
    EXPECT_LE(rec->fixedUpdates, 50 + 17);
}

TEST_F(CoreTest, AFrameTimeThatIsNotANumberOrNegativeCountsAsNoTime) {
    auto* rec = GameObject::Create("x")->AddComponent<Recorder>("x");
    engine.RunFrames(30);
    const double before = Time::UnscaledTime();
    for (float bad : {std::nanf(""), -1.0f, std::numeric_limits<float>::infinity()})
        engine.Frame(bad);
    EXPECT_EQ(Time::UnscaledTime(), before);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    engine.RunFrames(30);  // the clocks still run afterwards
    EXPECT_NEAR(Time::UnscaledTime(), before + 0.5, 1e-4);
    EXPECT_NEAR(Time::TimeSinceStart(), before + 0.5, 1e-4);
    EXPECT_EQ(rec->fixedUpdates, 50);
}

TEST_F(CoreTest, FindByNameTagAndType) {
    GameObject* a = GameObject::Create("ship");
    a->SetTag("Spaceship");
    a->AddComponent<Recorder>("a");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("ship"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Spaceship"), a);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);
    GameObject* child = GameObject::Create("c", &a->transform());
    EXPECT_EQ(a->transform().Find("c"), &child->transform());
}

class Manager : public SingletonBehaviour<Manager> {};

// Look-ups by type find derived classes and second bases (the pointer adjusted), and a class
// that missed once is still found under another kind it is.
TEST_F(CoreTest, TypeLookUpsFindDerivedClassesAndSecondBases) {
    struct Tappable {
        virtual ~Tappable() = default;
        int taps = 0;
    };
    struct Plain : Component {};
    struct Button : Recorder, Tappable {
        Button() : Recorder("button") {}
    };
    // Reached through a virtual base, alone and with the component part not first.
    struct Knob : Component, virtual Tappable {};
    struct Extra {
        virtual ~Extra() = default;
        int turns = 0;
    };
    struct Dial : Extra, Knob {};
    GameObject* go = GameObject::Create("go");
    auto* plain = go->AddComponent<Plain>();
    auto* button = go->AddComponent<Button>();
    // Objects of one class answer with their own parts, not the first one's.
    Button* otherButton = GameObject::Create("other")->AddComponent<Button>();
    Knob* knob = GameObject::Create("knob")->AddComponent<Knob>();
    Dial* dial = GameObject::Create("dial")->AddComponent<Dial>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
        EXPECT_EQ(go->GetComponent<Tappable>(), static_cast<Tappable*>(button));
        EXPECT_EQ(otherButton->gameObject().GetComponent<Tappable>(),
                  static_cast<Tappable*>(otherButton));
        EXPECT_EQ(knob->gameObject().GetComponent<Tappable>(), static_cast<Tappable*>(knob));
        EXPECT_EQ(dial->gameObject().GetComponent<Tappable>(), static_cast<Tappable*>(dial));
        EXPECT_EQ(dial->gameObject().GetComponent<Knob>(), static_cast<Knob*>(dial));
        EXPECT_EQ(go->GetComponent<Recorder>(), button);
        EXPECT_EQ(go->GetComponent<Plain>(), plain);
        EXPECT_EQ(go->GetComponent<Button>(), button);
        EXPECT_EQ(go->GetComponents<Component>(), (std::vector<Component*>{plain, button}));
        EXPECT_EQ(GameObject::FindObjectsOfType<Tappable>(),
                  (std::vector<Tappable*>{button, otherButton, knob, dial}));
        EXPECT_EQ(GameObject::FindObjectOfType<Manager>(), nullptr);
    }
}


TEST_F(CoreTest, SingletonFirstWinsDuplicateRemovesItselfDestroyedReadsEmpty) {
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first->GetComponent<Manager>());
    engine.Frame(1 / 60.f);
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    GameObject::Destroy(first);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Manager::Instance(), nullptr);
    GameObject::Create("third")->AddComponent<Manager>();
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(CoreTest, SceneLoadDestroysAllButSurvivorsAndIsDeferred) {
    engine.Scenes().Register("A", [] {
        GameObject::Create("fromA");
        GameObject* keep = GameObject::Create("keep");
        keep->DontDestroyOnLoad();
    });
    engine.Scenes().Register("B", [] { GameObject::Create("fromB"); });
    engine.Scenes().LoadSceneNow("A");
    engine.Scenes().LoadScene("B");
    EXPECT_NE(GameObject::Find("fromA"), nullptr);  // the load waits for the frame's end
    engine.Frame(1 / 60.f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
    EXPECT_EQ(GameObject::Find("fromA"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_FALSE(engine.Scenes().LoadSceneNow("Nowhere"));
}

TEST_F(CoreTest, InstantiateHoldsCreationStepsUntilPlaced) {
    struct Probe : Component {
        void Awake() override { seenX = transform().Position().x; }
        float seenX = -1;
    };
    Prefab prefab = [](Transform* parent) {
        GameObject* g = GameObject::Create("copy", parent);
        g->AddComponent<Probe>();
        return g;
    };
    GameObject* a = Instantiate(prefab, glm::vec3(7, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a->GetComponent<Probe>()->seenX, 7.0f);
    Resources::Register("Thing", prefab);
    EXPECT_NE(Resources::Instantiate("Thing"), nullptr);
    EXPECT_EQ(Resources::Instantiate("Missing"), nullptr);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Each step records itself; hooks let a step change the scene while the world walks a list.
class StepProbe : public Component {
public:
    explicit StepProbe(std::string id) : m_id(std::move(id)) {}
    void Start() override {
        Trace().push_back(m_id + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        Trace().push_back(m_id + ".Update");
        if (onUpdate) onUpdate();
    }
    void Leave() { LeaveUpdate(); }
    void Rejoin() { RejoinUpdate(); }
    std::function<void()> onStart, onUpdate;
    std::string m_id;
};
class OnlyLate : public Component {
public:
    void LateUpdate() override { Trace().push_back("late"); }
};
class NoSteps : public Component {};

TEST_F(CoreTest, StepsKeepAttachOrderAndNewcomersWaitAFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    b->AddComponent<NoSteps>();
    auto* pa = a->AddComponent<StepProbe>("a");
    b->AddComponent<OnlyLate>();
    c->SetActive(false);
    auto* pc = c->AddComponent<StepProbe>("c");  // attached after a, enabled by a's Start
    auto* pb = b->AddComponent<StepProbe>("b");
    pa->onStart = [&] { c->SetActive(true); };
    bool added = false;
    pb->onUpdate = [&] {
        // Added during the step: not called until the next frame's steps.
        if (added) return;
        added = true;
        b->GetComponent<OnlyLate>()->SetEnabled(false);
        b->AddComponent<StepProbe>("late-comer");
    };
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Start", "c.Start", "b.Start", "a.Update",
                                                 "c.Update", "b.Update"}));
    Trace().clear();
    // Disabled before its first frame, then enabled again: it starts once, when it runs.
    pc->SetEnabled(false);
    pc->SetEnabled(true);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"late-comer.Start", "a.Update", "c.Update",
                                                 "b.Update", "late-comer.Update"}));
    Trace().clear();
    b->GetComponent<OnlyLate>()->SetEnabled(true);
    pa->SetEnabled(false);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c.Update", "b.Update", "late-comer.Update",
                                                 "late"}));
    // Destroyed mid-list: the rest still run, and it is gone from every step.
    Trace().clear();
    pc->onUpdate = [bRef = Ref<GameObject>(b)] { GameObject::Destroy(bRef.Get()); };
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c.Update", "b.Update", "late-comer.Update",
                                                 "late", "c.Update"}));
}

// Enabled while the first-frame steps run: it starts in the same pass when it was attached after
// the one starting, otherwise on the next frame; enabled twice, it still starts once.
TEST_F(CoreTest, AComponentEnabledDuringTheStartsStartsInThemOnlyIfAttachedLater) {
    GameObject* go = GameObject::Create("go");
    auto* early = go->AddComponent<StepProbe>("early");
    auto* starter = go->AddComponent<StepProbe>("starter");
    auto* late = go->AddComponent<StepProbe>("late");
    early->SetEnabled(false);
    late->SetEnabled(false);
    starter->onStart = [&] {
        early->SetEnabled(true);
        late->SetEnabled(true);
        late->SetEnabled(false);
        late->SetEnabled(true);
    };
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"starter.Start", "late.Start", "starter.Update",
                                                 "late.Update"}));
    Trace().clear();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"early.Start", "early.Update", "starter.Update",
                                                 "late.Update"}));
}

// One attached early under an inactive object and started frames later runs in its attach place.
TEST_F(CoreTest, AComponentStartingLateRunsInItsAttachPlace) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<StepProbe>("early");
    GameObject::Create("shown")->AddComponent<StepProbe>("shown");
    engine.Frame(1 / 60.f);
    hidden->SetActive(true);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"shown.Start", "shown.Update", "early.Start",
                                                 "early.Update", "shown.Update"}));
}

// A scene loaded from a Start frees components still waiting for theirs: they never start, and
// the new scene's components start on the next frame.
TEST_F(CoreTest, ASceneLoadedFromAStartDropsTheStartsOfWhatItFrees) {
    engine.Scenes().Register("next", [] {
        GameObject::Create("fromNext")->AddComponent<StepProbe>("fromNext");
    });
    GameObject* loader = GameObject::Create("loader");
    loader->DontDestroyOnLoad();
    auto* probe = loader->AddComponent<StepProbe>("loader");
    GameObject::Create("victim")->AddComponent<StepProbe>("victim");
    probe->onStart = [&] { engine.Scenes().LoadSceneNow("next"); };
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"loader.Start", "loader.Update",
                                                 "fromNext.Start", "loader.Update",
                                                 "fromNext.Update"}));
}

// One instance can leave the Update step without its class: the others go on, and when it
// rejoins it runs in its attach place again; a rejoin asked during the step waits a frame.
TEST_F(CoreTest, AnInstanceLeavesAndRejoinsTheUpdateStepInItsPlace) {
    GameObject* go = GameObject::Create("go");
    auto* a = go->AddComponent<StepProbe>("a");
    auto* b = go->AddComponent<StepProbe>("b");
    auto* c = go->AddComponent<StepProbe>("c");
    engine.Frame(1 / 60.f);
    Trace().clear();
    b->Leave();
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Update", "c.Update", "a.Update", "c.Update"}));
    Trace().clear();
    b->Rejoin();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
    Trace().clear();
    // Leaving from its own Update, then asked back from a later one in the same frame.
    b->onUpdate = [&] { b->Leave(); };
    c->onUpdate = [&] {
        if (Time::FrameCount() == 6) b->Rejoin();
    };
    engine.Frame(1 / 60.f);  // b leaves
    engine.Frame(1 / 60.f);  // b is asked back after its place went by
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.Update",
                                                 "c.Update", "a.Update", "b.Update", "c.Update"}));
    (void)a;
}

}  // namespace
}  // namespace vx::test
