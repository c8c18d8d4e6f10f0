#include <gtest/gtest.h>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

using namespace vx;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A stand-in for an interface image: it only remembers the colour the clip gave it.
class Tint : public Component, public IColorAnimatable {
  public:
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.0f};
    glm::vec4 GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(const glm::vec4& c) override { color = c; }
};

// Plays a clip from its own Update, to show the timing does not depend on update order.
class PlaysInUpdate : public Component {
  public:
    AnimationPlayer* player = nullptr;
    bool go = false;
    void Update() override {
        if (go) player->Play("pop"), go = false;
    }
};

// A root with a child "Child" and a grandchild "Child/Sub".
struct Rig {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    GameObject* sub = GameObject::Create("Sub", &child->transform());
};

std::shared_ptr<AnimationClip> PopClip(float length) {
    auto clip = AnimationClip::Create("pop");
    clip->SetCurve("Child/Sub", TrackProperty::PositionY, AnimationCurve::Linear(0, 0, length, 10));
    clip->SetCurve("Child/Sub", TrackProperty::ScaleX, AnimationCurve::Linear(0, 1, length, 3));
    // On for the first half, off from the middle.
    AnimationCurve active;
    active.AddKey(0, 1);
    active.AddKey(length / 2, 0);
    clip->SetCurve("Child", TrackProperty::Active, active);
    return clip;
}

class AnimationPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    Engine engine;
};

}  // namespace

TEST_F(AnimationPlayerTest, SamplePosesDescendantsAndKeepsUnanimatedChannels) {
    Rig rig;
    rig.sub->transform().SetLocalPosition({5, 0, 7});
    auto* player = rig.root->AddComponent<AnimationPlayer>();
    player->AddClip(PopClip(1.0f));

    ASSERT_TRUE(player->Sample("pop", 0.25f));
    EXPECT_NEAR(rig.sub->transform().LocalPosition().y, 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.sub->transform().LocalPosition().x, 5);  // not animated: untouched
    EXPECT_FLOAT_EQ(rig.sub->transform().LocalPosition().z, 7);
    EXPECT_NEAR(rig.sub->transform().LocalScale().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.sub->transform().LocalScale().y, 1);
    EXPECT_TRUE(rig.child->ActiveSelf());

    ASSERT_TRUE(player->Sample("pop", 0.75f));
    EXPECT_FALSE(rig.child->ActiveSelf());
    EXPECT_NEAR(rig.sub->transform().LocalPosition().y, 7.5f, 1e-5f);
    EXPECT_FALSE(player->IsPlaying());  // sampling does not start playback

    ASSERT_TRUE(player->Sample("pop", 0.1f));  // and turns the child back on
    EXPECT_TRUE(rig.child->ActiveSelf());
    EXPECT_FALSE(player->Sample("missing", 0));
}

TEST_F(AnimationPlayerTest, OnceClipEndsAfterItsLengthOnItsLastFrame) {
    // The clip is started outside a frame, from a component updated before the player and from
    // one updated after it: it must end in the same frame in all three cases.
    for (int how = 0; how < 3; ++how) {
        Engine e;
        Rig rig;
        PlaysInUpdate* before = how == 1 ? rig.root->AddComponent<PlaysInUpdate>() : nullptr;
        auto* player = rig.root->AddComponent<AnimationPlayer>();
        PlaysInUpdate* after = how == 2 ? rig.root->AddComponent<PlaysInUpdate>() : nullptr;
        player->AddClip(PopClip(0.5f));
        e.RunFrames(1);
        if (how == 0) {
            ASSERT_TRUE(player->Play("pop"));
        } else {
            PlaysInUpdate* p = before ? before : after;
            p->player = player;
            p->go = true;
            e.RunFrames(1);
        }
        EXPECT_TRUE(player->IsPlaying()) << how;
        EXPECT_TRUE(player->IsPlaying("pop")) << how;
        EXPECT_FLOAT_EQ(rig.sub->transform().LocalPosition().y, 0) << "posed at once, " << how;

        e.RunFrames(29);
        EXPECT_TRUE(player->IsPlaying()) << how;
        EXPECT_LT(rig.sub->transform().LocalPosition().y, 10) << how;
        e.RunFrames(1);
        EXPECT_FALSE(player->IsPlaying()) << how;
        EXPECT_FLOAT_EQ(rig.sub->transform().LocalPosition().y, 10) << "last frame, " << how;
        EXPECT_FLOAT_EQ(rig.sub->transform().LocalScale().x, 3) << how;
        EXPECT_FALSE(rig.child->ActiveSelf()) << how;
    }
}

TEST_F(AnimationPlayerTest, LoopClipKeepsPlayingAndWraps) {
    Rig rig;
    auto* player = rig.root->AddComponent<AnimationPlayer>();
    auto clip = AnimationClip::Create("spin");
    clip->SetCurve("", TrackProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetWrap(ClipWrap::Loop);
    player->AddClip(clip);
    ASSERT_TRUE(player->Play());  // the first clip added is the default
    engine.RunFrames(90);         // 1.5 s
    EXPECT_TRUE(player->IsPlaying("spin"));
    EXPECT_NEAR(rig.root->transform().LocalPosition().x, 0.5f, 1e-3f);

    player->Stop();
    engine.RunFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(rig.root->transform().LocalPosition().x, 0.5f, 1e-3f);  // pose kept
}

TEST_F(AnimationPlayerTest, UnscaledPlayerAdvancesWhileTimeIsFrozen) {
    Rig rig;
    auto* scaled = rig.child->AddComponent<AnimationPlayer>();
    auto* unscaled = rig.sub->AddComponent<AnimationPlayer>();
    unscaled->SetUseUnscaledTime(true);
    auto clip = AnimationClip::Create("fade");
    clip->SetCurve("", TrackProperty::PositionX, AnimationCurve::Linear(0, 0, 0.5f, 1));
    scaled->AddClip(clip);
    unscaled->AddClip(clip);
    Time::SetTimeScale(0);
    scaled->Play("fade");
    unscaled->Play("fade");
    engine.RunFrames(30);
    EXPECT_TRUE(scaled->IsPlaying());
    EXPECT_FLOAT_EQ(rig.child->transform().LocalPosition().x, 0);
    EXPECT_FALSE(unscaled->IsPlaying());
    EXPECT_FLOAT_EQ(rig.sub->transform().LocalPosition().x, 1);
    Time::SetTimeScale(1);
}

TEST_F(AnimationPlayerTest, ColourTracksGoThroughTheColourInterface) {
    Rig rig;
    auto* tint = rig.child->AddComponent<Tint>();
    auto* player = rig.root->AddComponent<AnimationPlayer>();

    auto fade = AnimationClip::Create("fade");
    fade->SetCurve("Child", TrackProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
    player->AddClip(fade);
    player->Sample("fade", 0.5f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->color.r, 0.2f);  // only alpha is animated: rgb kept
    EXPECT_FLOAT_EQ(tint->color.b, 0.6f);

    auto flash = AnimationClip::Create("flash");
    flash->SetGradient("Child", Gradient::TwoColors({1, 0, 0, 1}, {0, 0, 1, 0}), 1, 3);
    player->AddClip(flash);
    player->Sample("flash", 2);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint->color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(flash->Length(), 3);

    // A colour track on an object with no colour component and a track on a missing path are
    // skipped without harm.
    auto stray = AnimationClip::Create("stray");
    stray->SetCurve("Child/Sub", TrackProperty::ColorR, AnimationCurve::Constant(0, 1, 1));
    stray->SetCurve("Nowhere", TrackProperty::PositionX, AnimationCurve::Constant(0, 1, 1));
    player->AddClip(stray);
    EXPECT_TRUE(player->Sample("stray", 0.5f));
}

TEST_F(AnimationPlayerTest, NamedFloatPropertiesUseRegisteredSetters) {
    Rig rig;
    float seen = -1;
    GameObject* seenOn = nullptr;
    AnimatedFloats::Register("Test.fill", [&](GameObject& go, float v) {
        seen = v;
        seenOn = &go;
    });
    auto clip = AnimationClip::Create("fill");
    clip->SetFloatCurve("Child", "Test.fill", AnimationCurve::Linear(0, 0, 2, 1));
    clip->SetFloatCurve("Child", "Test.unknown", AnimationCurve::Linear(0, 0, 2, 1));
    auto* player = rig.root->AddComponent<AnimationPlayer>();
    player->AddClip(clip);
    player->Sample("fill", 1);
    EXPECT_FLOAT_EQ(seen, 0.5f);
    EXPECT_EQ(seenOn, rig.child);
    AnimatedFloats::Unregister("Test.fill");
}

TEST_F(AnimationPlayerTest, ClipsAreRegisteredByNameAndReplaced) {
    Rig rig;
    auto* player = rig.root->AddComponent<AnimationPlayer>();
    auto a = AnimationClip::Create("appear");
    a->SetCurve("", TrackProperty::PositionX, AnimationCurve::Constant(0, 1, 1));
    auto b = AnimationClip::Create("appear");
    b->SetCurve("", TrackProperty::PositionX, AnimationCurve::Constant(0, 1, 2));
    player->AddClip(a);
    player->AddClip(b);  // same name: replaces
    player->AddClip(a, "other");
    EXPECT_EQ(player->ClipCount(), 2u);
    EXPECT_EQ(player->GetClip("appear"), b.get());
    player->Play("appear");
    EXPECT_FLOAT_EQ(rig.root->transform().LocalPosition().x, 2);

    EXPECT_FALSE(player->Play("nope"));
    EXPECT_TRUE(player->IsPlaying("appear"));  // a failed Play leaves the running clip alone

    // A clip with no tracks has nothing to play: it is over at once.
    player->AddClip(AnimationClip::Create("empty"));
    EXPECT_TRUE(player->Play("empty"));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationPlayerTest, TargetsFollowRenamesReordersDestroysAndNewTracks) {
    // The player keeps the objects it found by path between frames; each change below makes the
    // path name another object, which must be the one posed next.
    enum Change { Rename, Reorder, DestroyFirst, Reparent, NewTrack };
    for (Change change : {Rename, Reorder, DestroyFirst, Reparent, NewTrack}) {
        Engine e;
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", &root->transform());
        GameObject* first = GameObject::Create("Sub", &child->transform());
        GameObject* second =
            GameObject::Create(change == Rename ? "Other" : "Sub", &child->transform());
        GameObject* elsewhere = GameObject::Create("Sub", &root->transform());
        auto clip = AnimationClip::Create("move");
        clip->SetCurve("Child/Sub", TrackProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 10));
        auto* player = root->AddComponent<AnimationPlayer>();
        player->AddClip(clip);
        ASSERT_TRUE(player->Sample("move", 0.5f));
        ASSERT_FLOAT_EQ(first->transform().LocalPosition().y, 5) << change;

        GameObject* expected = second;
        switch (change) {
            case Rename:
                first->SetName("Renamed");
                second->SetName("Sub");
                break;
            case Reorder: second->transform().SetSiblingIndex(0); break;
            case DestroyFirst:
                GameObject::Destroy(first);
                e.RunFrames(1);
                break;
            case Reparent: first->transform().SetParent(&elsewhere->transform(), false); break;
            case NewTrack:
                clip->SetCurve("Sub", TrackProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 20));
                expected = elsewhere;
                break;
        }
        ASSERT_TRUE(player->Sample("move", 0.25f));
        const float want = change == NewTrack ? 5.0f : 2.5f;
        EXPECT_FLOAT_EQ(expected->transform().LocalPosition().y, want) << change;
        if (change != DestroyFirst && change != NewTrack) {
            EXPECT_FLOAT_EQ(first->transform().LocalPosition().y, 5)
                << "no longer at the path, " << change;
        }
    }
}

// A clip's length is the end of its latest track, however its tracks were set, replaced or
// cleared, unless it was given one.
TEST(AnimationClipTest, LengthFollowsEveryChangeOfTheTracks) {
    auto clip = AnimationClip::Create("c");
    EXPECT_EQ(clip->Length(), 0);
    clip->SetCurve("", TrackProperty::PositionX, AnimationCurve::Linear(0, 0, 2, 1));
    clip->SetCurve("A", TrackProperty::ScaleY, AnimationCurve::Linear(0, 0, 1.5f, 1));
    EXPECT_EQ(clip->Length(), 2);
    clip->SetCurve("", TrackProperty::PositionX,
                   AnimationCurve::Linear(0, 0, 0.5f, 1));  // replaced
    EXPECT_EQ(clip->Length(), 1.5f);
    clip->SetFloatCurve("A", "alpha", AnimationCurve::Linear(0, 0, 4, 1));
    EXPECT_EQ(clip->Length(), 4);
    clip->SetFloatCurve("A", "alpha", AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_EQ(clip->Length(), 1.5f);
    clip->SetGradient("B", Gradient::TwoColors({1, 0, 0, 1}, {0, 0, 1, 1}), 1, 2.5f);
    EXPECT_EQ(clip->Length(), 2.5f);
    clip->SetLength(7);
    EXPECT_EQ(clip->Length(), 7);
    clip->SetLength(-1);
    EXPECT_EQ(clip->Length(), 2.5f);
    clip->Clear();
    EXPECT_EQ(clip->Length(), 0);
}

// While decorative poses are skipped, a decorative player keeps the same clock as any other (what
// plays, its time, the frame a once-clip ends) but poses nothing as it plays; a sample still poses,
// and an ordinary player beside it is not affected.
TEST_F(AnimationPlayerTest, DecorativePlayersKeepTheirClockButPoseNothingWhileSkipped) {
    AnimationPlayer::SetSkipDecorativePoses(true);
    Rig decorated, plain;
    auto* decorative = decorated.root->AddComponent<AnimationPlayer>();
    auto* ordinary = plain.root->AddComponent<AnimationPlayer>();
    decorative->SetDecorative(true);
    for (AnimationPlayer* p : {decorative, ordinary}) {
        p->AddClip(PopClip(0.5f));
        ASSERT_TRUE(p->Play("pop"));
    }
    for (int frame = 0; frame < 31; ++frame) {
        engine.RunFrames(1);
        EXPECT_EQ(decorative->IsPlaying(), ordinary->IsPlaying()) << frame;
        EXPECT_EQ(decorative->PlayingTime(), ordinary->PlayingTime()) << frame;
    }
    EXPECT_FALSE(decorative->IsPlaying());
    EXPECT_FLOAT_EQ(plain.sub->transform().LocalPosition().y, 10);
    EXPECT_FALSE(plain.child->ActiveSelf());
    EXPECT_FLOAT_EQ(decorated.sub->transform().LocalPosition().y, 0);  // never posed
    EXPECT_TRUE(decorated.child->ActiveSelf());
    ASSERT_TRUE(decorative->Sample("pop", 0.25f));
    EXPECT_NEAR(decorated.sub->transform().LocalPosition().y, 5, 1e-5f);

    AnimationPlayer::SetSkipDecorativePoses(false);  // drawn again: it poses as it plays
    ASSERT_TRUE(decorative->Play("pop"));
    engine.RunFrames(31);
    EXPECT_FLOAT_EQ(decorated.sub->transform().LocalPosition().y, 10);
}

// A decorative player looping while its poses are skipped rests out of the frame's Update, yet
// its clock stays the same as an ordinary player's, to the bit: over uneven frames, a time scale,
// real time, a stretch disabled (its clock stands still), a change of speed, and once poses are
// drawn again (it poses from its time).
TEST_F(AnimationPlayerTest, ARestingDecorativeLoopKeepsTheSameClock) {
    AnimationPlayer::SetSkipDecorativePoses(true);
    struct Pair {
        Rig decorated, plain;
        AnimationPlayer* decorative;
        AnimationPlayer* ordinary;
    };
    std::vector<std::unique_ptr<Pair>> pairs;
    for (bool unscaled : {false, true}) {
        auto p = std::make_unique<Pair>();
        p->decorative = p->decorated.root->AddComponent<AnimationPlayer>();
        p->ordinary = p->plain.root->AddComponent<AnimationPlayer>();
        p->decorative->SetDecorative(true);
        for (AnimationPlayer* a : {p->decorative, p->ordinary}) {
            auto loop = PopClip(0.5f);
            loop->SetWrap(ClipWrap::Loop);
            a->AddClip(loop);
            a->SetUseUnscaledTime(unscaled);
            ASSERT_TRUE(a->Play("pop"));
        }
        pairs.push_back(std::move(p));
    }
    const auto same = [&](const char* when) {
        for (const auto& p : pairs) {
            EXPECT_EQ(p->decorative->IsPlaying(), p->ordinary->IsPlaying()) << when;
            EXPECT_EQ(p->decorative->PlayingTime(), p->ordinary->PlayingTime()) << when;
        }
    };
    const float frames[] = {kFrame, 0.0173f, 0.0091f, 0.05f, kFrame, 0.001f};
    for (int i = 0; i < 120; ++i) engine.Frame(frames[i % 6]);
    same("uneven frames");
    for (const auto& p : pairs) EXPECT_TRUE(p->decorative->LeftUpdate()) << "it did not rest";
    Time::SetTimeScale(0.37f);
    for (int i = 0; i < 50; ++i) engine.Frame(frames[i % 6]);
    same("a time scale");
    Time::SetTimeScale(1);
    for (const auto& p : pairs) {
        p->decorative->SetEnabled(false);
        p->ordinary->SetEnabled(false);
    }
    engine.RunFrames(20, kFrame);
    for (const auto& p : pairs) {
        p->decorative->SetEnabled(true);
        p->ordinary->SetEnabled(true);
    }
    engine.RunFrames(20, 0.02f);
    same("a stretch disabled");
    for (const auto& p : pairs) {
        p->decorative->SetSpeed(2);
        p->ordinary->SetSpeed(2);
    }
    engine.RunFrames(15, kFrame);
    same("speed 2");
    for (const auto& p : pairs) {
        p->decorative->SetSpeed(1);
        p->ordinary->SetSpeed(1);
    }
    engine.RunFrames(15, kFrame);
    same("speed 1 again");
    AnimationPlayer::SetSkipDecorativePoses(false);
    engine.RunFrames(7, kFrame);
    same("drawn again");
    for (const auto& p : pairs)
        EXPECT_EQ(p->decorated.sub->transform().LocalPosition(),
                  p->plain.sub->transform().LocalPosition());
}
