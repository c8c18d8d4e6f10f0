/*
 * Steps a ScriptRunner through a real Engine against FakeHost, which answers look-ups with fixed
 * points and logs input as strings. A script goes in through LoadText, the runner is then stepped
 * as an engine subsystem until it finishes, and the tests compare the host's log with the runner's
 * exit code and error text. The parse test stops at LoadText, and the last test takes a Snapshot
 * directly, with the same host supplying its labels.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationHost.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vx {
namespace {

class FakeHost : public AutomationHost {
public:
    std::optional<glm::vec2> FindControl(const std::string& name) override {
        if (name == "demo") return glm::vec2(100, 200);
        return std::nullopt;
    }
    // Scales by half and shifts, so canvas and screen points can't be confused in the log: (0, 0)
    // becomes 270,480 and (100, 0) becomes 320,480.
    glm::vec2 CanvasToScreen(glm::vec2 c) override { return c * 0.5f + glm::vec2(270, 480); }
    void PointerDown(glm::vec2 p) override { events.push_back("down " + Str(p)); }
    // Moves are counted rather than logged, so the expected event lists don't depend on how many
    // frames a drag takes.
    void PointerMove(glm::vec2) override { ++moves; }
    void PointerUp(glm::vec2 p) override { events.push_back("up " + Str(p)); }
    void Key(const std::string& k) override { events.push_back("key " + k); }
    void KeyDown(const std::string& k) override { events.push_back("keydown " + k + " " + Now()); }
    void KeyUp(const std::string& k) override { events.push_back("keyup " + k + " " + Now()); }
    // Engine time in whole tenths of a second; adding 0.5 before the cast rounds to nearest, so
    // 1.26 s gives 13.
    static std::string Now() { return std::to_string(int(Time::UnscaledTime() * 10 + 0.5)); }
    void TypeText(const std::string& t) override { events.push_back("type " + t); }
    bool Screenshot(const std::string&, std::string*) override { return true; }
    std::vector<LabelInfo> VisibleLabels() override { return {{"count", "3"}}; }
    // Covers three outcomes: on screen at a point, existing without a point, and the default
    // result for an unknown name.
    WorldTarget FindWorldObject(const std::string& name) override {
        if (name == "visitor") return {true, glm::vec2(300, 400)};
        if (name == "hidden-visitor") return {true, std::nullopt};
        return {};
    }
    static std::string Str(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    std::vector<std::string> events;
    int moves = 0;
};

struct ScriptRunnerTest : ::testing::Test {
    // The frame cap ends a script that never finishes: 600 frames at 1/60 s is 10 s of engine
    // time. A failed ASSERT here leaves only this helper, not the calling test.
    void Run(const std::string& script, int maxFrames = 600) {
        std::string error;
        ASSERT_TRUE(runner.LoadText(script, &error)) << error;
        engine.AddSubsystem(&runner);
        for (int i = 0; i < maxFrames && !runner.Finished(); ++i) engine.Frame(1 / 60.f);
    }
    Engine engine;
    // Must stay declared before the runner, which takes the host in its constructor; members are
    // built in declaration order.
    FakeHost host;
    ScriptRunner runner{host};
};

TEST_F(ScriptRunnerTest, TapsNamedControlsAndCanvasPointsAcrossTwoFrames) {
    Run(R"([{"tap": "demo"}, {"tapAt": [0, 0]}, {"key": "Escape"}, {"type": "新星 2"},
            {"drag": [[0, 0], [100, 0]], "seconds": 0.2}])");
    EXPECT_FALSE(runner.Failed()) << runner.Error();
    EXPECT_EQ(host.events, (std::vector<std::string>{"down 100,200", "up 100,200", "down 270,480",
                                                     "up 270,480", "key Escape", "type 新星 2", "down 270,480",
                                                     "up 320,480"}));
    // A 0.2 s drag spans about 12 frames, so more than 5 moves shows that it is spread over time
    // and not done in one jump.
    EXPECT_GT(host.moves, 5);
}

TEST_F(ScriptRunnerTest, UnknownControlStopsWithExitCode2) {
    Run(R"([{"wait": 0.1}, {"tap": "nothing-here"}])");
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(runner.ExitCode(), 2);
    // Steps are counted from 1: the wait is step 1 and the failing tap step 2.
    EXPECT_NE(runner.Error().find("step 2"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ASceneObjectIsTappedWhereItShowsAndAHiddenOneIsNotOnScreen) {
    Run(R"([{"tap": "visitor"}, {"tap": "hidden-visitor"}])");
    // The first tap is complete before the second step fails, and the failed step sends no pointer
    // events.
    EXPECT_EQ(host.events, (std::vector<std::string>{"down 300,400", "up 300,400"}));
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(runner.ExitCode(), 2);
    EXPECT_NE(runner.Error().find("\"hidden-visitor\" is not on screen"), std::string::npos)
        << runner.Error();
}

TEST_F(ScriptRunnerTest, UntilWaitsForAGameKeyAndTimesOutWithExitCode3) {
    // The conditions come true at frames 5, 8 and 12, in the order the script waits for them. The
    // provider is registered outside the fixture, so the id is kept to remove it afterwards.
    int id = Snapshot::AddGameProvider([](nlohmann::json& g) {
        g["frame5"] = Time::FrameCount() >= 5;
        // A list matches only when equal: the same entries in the same order.
        g["open"] = Time::FrameCount() >= 8 ? nlohmann::json::array({"Found"})
                                          : nlohmann::json::array({"Found", "Hint"});
        if (Time::FrameCount() < 3) g["open"] = nlohmann::json::array();
        // An object matches on the keys the script names; the others may be anything.
        g["guide"] = {{"banner", Time::FrameCount() >= 12 ? nlohmann::json("go") : nullptr},
                      {"frame", Time::FrameCount()}};
    });
    Run(R"([{"until": {"frame5": true}, "timeout": 1}, {"until": {"open": ["Found"]}, "timeout": 1},
            {"until": {"guide": {"banner": "go"}}, "timeout": 1}])");
    EXPECT_FALSE(runner.Failed());
    // Finishing before frame 12 would mean a step passed before its condition held.
    EXPECT_GE(Time::FrameCount(), 12);
    Snapshot::RemoveGameProvider(id);

    ScriptRunner second(host);
    std::string error;
    ASSERT_TRUE(second.LoadText(R"([{"until": {"never": 1}, "timeout": 0.5}])", &error));
    // Takes the finished runner out, so that only the second one is stepped from here on.
    engine.RemoveSubsystem(&runner);
    engine.AddSubsystem(&second);
    // 120 frames is 2 s, well past the 0.5 s timeout.
    for (int i = 0; i < 120 && !second.Finished(); ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(second.ExitCode(), 3);
}

TEST(ScriptRunnerParse, MalformedScriptsAreRefusedWithTheStepNamed) {
    FakeHost host;
    ScriptRunner runner(host);
    // Each script is paired with a fragment its error must contain. One runner takes them all in
    // turn, so a refused script must not affect the next load.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not valid JSON"},
        {R"({"wait": 1})", "list of steps"},
        {R"([{"wait": -1}])", "step 1"},
        {R"([{"wait": 1}, {"tap": ""}])", "step 2"},
        {R"([{"fly": true}])", "unknown step fly"},
        {R"([{"tapAt": [1]}])", "tapAt"},
        {R"([{"drag": [[0, 0]]}])", "drag"},
        {R"([{"until": {}}])", "until"},
        {R"([3])", "step 1"},
        {R"([{"wait": 0.1, "tap": "main"}])", "unexpected \"tap\" beside \"wait\""},
        {R"([{"until": {"a": 1}, "timout": 5}])", "unexpected \"timout\""},
        {R"([{"tap": "main", "seconds": 1}])", "unexpected \"seconds\""},
        {R"([{"key": "Kaypad 1"}])", "no key is named \"Kaypad 1\""},
        {R"([{"key": "Keypad"}])", "no key is named"},
        {R"([{"key": "T", "seconds": -1}])", "seconds"},
        {R"([{"key": 5}])", "step 1"},
    };
    for (auto [script, expected] : cases) {
        std::string error;
        EXPECT_FALSE(runner.LoadText(script, &error)) << script;
        EXPECT_NE(error.find(expected), std::string::npos) << script << " → " << error;
    }
}

TEST_F(ScriptRunnerTest, KeyStepTakesSdlKeyNamesAndHoldsForItsSeconds) {
    Run(R"([{"key": "D"}, {"key": "Keypad 1"}, {"key": "Right"}, {"key": "left"},
            {"key": "Return"}, {"key": "BackSpace"}, {"key": "Escape"}, {"key": "Esc"},
            {"key": "T", "seconds": 0.5}])");
    EXPECT_FALSE(runner.Failed()) << runner.Error();
    // Eight plain key steps log one event each, and the held key logs a keydown and a keyup: 8 + 2
    // = 10. This is an ASSERT because the indexing below relies on it.
    ASSERT_EQ(host.events.size(), 10u);
    EXPECT_EQ(host.events[1], "key Keypad 1");
    EXPECT_EQ(host.events[5], "key BackSpace");
    // Held from one frame to the frame half a second later.
    const std::string down = host.events[8], up = host.events[9];
    ASSERT_EQ(down.rfind("keydown T ", 0), 0u) << down;
    ASSERT_EQ(up.rfind("keyup T ", 0), 0u) << up;
    // The offsets skip the prefixes checked above, "keyup T " (8 characters) and "keydown T "
    // (10). Times are in tenths, so 0.5 s is a difference of 5.
    EXPECT_EQ(std::stoi(up.substr(8)) - std::stoi(down.substr(10)), 5);
}

TEST(Snapshot, HoldsSceneObjectsLabelsAndGameKeys) {
    Engine engine;
    engine.Scenes().Register("S", [] { GameObject::Create("rocket")->transform().SetPosition({1, 2, 3}); });
    engine.Scenes().LoadSceneNow("S");
    int id = Snapshot::AddGameProvider([](nlohmann::json& g) { g["coins"] = 5; });
    FakeHost host;
    nlohmann::json s = Snapshot::Take(&host);
    // The snapshot already holds its values, so the provider can go before they are checked.
    Snapshot::RemoveGameProvider(id);
    EXPECT_EQ(s["scene"], "S");
    EXPECT_EQ(s["game"]["coins"], 5);
    EXPECT_EQ(s["labels"][0]["text"], "3");
    EXPECT_EQ(s["objects"][0]["name"], "rocket");
    EXPECT_EQ(s["objects"][0]["position"][1], 2.0);
}

}  // namespace
}  // namespace vx
