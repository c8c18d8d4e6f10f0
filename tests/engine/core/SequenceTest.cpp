/*
 * Tests coroutine sequences: when a body runs, what each kind of wait waits for, and what ends a
 * sequence early. Runner supplies small bodies that log to steps or count in ticks; a test starts
 * one, steps the engine by frames and compares the log. Frame counts sit close to the moment a
 * body should resume, so a shift in timing shows up here.
 */
#include "CoreFixture.h"

namespace vx::test {
namespace {

class Runner : public Component {
public:
    Sequence Scaled() {
        steps.push_back("begin");
        co_await WaitSeconds{1.0f};
        steps.push_back("after 1s");
    }
    Sequence Real() {
        co_await WaitRealSeconds{0.5f};
        steps.push_back("after real 0.5s");
    }
    Sequence Frames() {
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::FrameCount()));
        // Ends in the same frame that ended the wait above, so both log lines carry one frame
        // number.
        co_await EndOfFrame{};
        steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
    }
    Sequence Until() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("until");
        // flag is still true when this wait begins, so the body stays here until the test clears
        // it.
        co_await WaitWhile{[this] { return flag; }};
        steps.push_back("while");
    }
    Sequence Outer() {
        co_await StartSequence(Scaled());
        steps.push_back("outer done");
    }
    Sequence Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    std::vector<std::string> steps;
    bool flag = false;
    int ticks = 0;
};

struct SequenceTest : CoreTest {
    // Built after the CoreTest base, so what that base sets up exists before the object is
    // created.
    Runner* runner = GameObject::Create("r")->AddComponent<Runner>();
};

TEST_F(SequenceTest, BodyRunsAtOnceUpToItsFirstWait) {
    runner->StartSequence(runner->Scaled());
    EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
}

TEST_F(SequenceTest, ScaledWaitStopsAtTimeScaleZeroAndResumes) {
    runner->StartSequence(runner->Scaled());
    engine.RunFrames(30);
    Time::SetTimeScale(0);
    engine.RunFrames(120);
    EXPECT_EQ(runner->steps.size(), 1u);
    Time::SetTimeScale(1);
    // At 1/60 s a frame, 30 + 29 frames make 59/60 s of scaled time, just short of the wait; two
    // more pass it with room for rounding. The 120 frames at scale zero add nothing.
    engine.RunFrames(29);
    EXPECT_EQ(runner->steps.size(), 1u);
    engine.RunFrames(2);
    EXPECT_EQ(runner->steps.back(), "after 1s");
}

TEST_F(SequenceTest, RealTimeWaitGoesOnAtTimeScaleZero) {
    Time::SetTimeScale(0);
    runner->StartSequence(runner->Real());
    engine.RunFrames(31);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"after real 0.5s"});
}

TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
    const long long start = Time::FrameCount();
    runner->StartSequence(runner->Frames());
    engine.Frame(1 / 60.f);
    ASSERT_EQ(runner->steps.size(), 2u);
    EXPECT_EQ(runner->steps[0], "frame " + std::to_string(start + 1));
    EXPECT_EQ(runner->steps[1], "end of frame " + std::to_string(start + 1));
}

TEST_F(SequenceTest, PredicatesAndNestedSequences) {
    runner->StartSequence(runner->Until());
    engine.RunFrames(3);
    EXPECT_TRUE(runner->steps.empty());
    runner->flag = true;
    engine.Frame(1 / 60.f);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"until"});
    runner->flag = false;
    engine.Frame(1 / 60.f);
    EXPECT_EQ(runner->steps.back(), "while");

    runner->steps.clear();
    runner->StartSequence(runner->Outer());
    engine.RunSeconds(1.1f);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "after 1s", "outer done"}));
}

TEST_F(SequenceTest, StopByHandleAndEndWithTheObject) {
    SequenceHandle h = runner->StartSequence(runner->Forever());
    engine.RunFrames(5);
    EXPECT_EQ(runner->ticks, 6);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    engine.RunFrames(5);
    EXPECT_EQ(runner->ticks, 6);

    // The body runs to its first wait on starting, so ticks goes from 6 to 7 before deactivation
    // stops it.
    runner->StartSequence(runner->Forever());
    runner->gameObject().SetActive(false);  // deactivation ends its sequences
    engine.RunFrames(3);
    EXPECT_EQ(runner->ticks, 7);
    runner->gameObject().SetActive(true);

    auto* other = GameObject::Create("o")->AddComponent<Runner>();
    SequenceHandle h2 = other->StartSequence(other->Forever());
    GameObject::Destroy(&other->gameObject());
    engine.RunFrames(2);
    EXPECT_FALSE(h2.IsRunning());
}

// A frame is freed once no body runs: one stopped from another sequence's body goes when that
// body suspends, and one a freed frame's locals stop on their way out goes in the same pass.
struct StopsOnFree {
    int* freed;
    SequenceHandle* alsoStop;
    ~StopsOnFree() {
        ++*freed;
        if (alsoStop) alsoStop->Stop();
    }
};
Sequence Holding(int* freed, SequenceHandle* alsoStop) {
    // Lives in the coroutine's frame, and the loop below never ends, so its destructor runs only
    // when the frame is destroyed.
    StopsOnFree guard{freed, alsoStop};
    for (;;) co_await NextFrame{};
}
Sequence StopsNextFrame(SequenceHandle* target, const int* freed, int* freedInBody) {
    co_await NextFrame{};
    target->Stop();
    *freedInBody = *freed;
    for (;;) co_await NextFrame{};
}

TEST_F(SequenceTest, StoppedFramesAreFreedOnceNoBodyRuns) {
    int freed = 0;
    // -1 tells a body that never got to its check from one that saw no frame freed.
    int freedInBody = -1;
    SequenceHandle last = runner->StartSequence(Holding(&freed, nullptr));
    // last is started before first because first's guard needs its handle: freeing first's frame
    // runs the guard, which stops last, and freed reaches 2. Both guards must be gone before freed
    // leaves scope, since they write to it.
    SequenceHandle first = runner->StartSequence(Holding(&freed, &last));
    runner->StartSequence(StopsNextFrame(&first, &freed, &freedInBody));
    engine.RunFrames(1);
    EXPECT_EQ(freedInBody, 0);
    EXPECT_EQ(freed, 2);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(last.IsRunning());
}

TEST_F(SequenceTest, AnInactiveObjectCannotStartOne) {
    runner->gameObject().SetActive(false);
    // Forever counts as soon as it runs, so zero ticks show that the body was never entered; a
    // handle still comes back.
    EXPECT_FALSE(runner->StartSequence(runner->Forever()).IsRunning());
    EXPECT_EQ(runner->ticks, 0);
}

}  // namespace
}  // namespace vx::test
