/*
 * Turns a JSON list into checked steps and plays them against the host. LoadText validates the
 * whole list before anything runs, so a typing mistake in the last step is reported at the start.
 * BeginFrame then calls RunStep for the current step once a frame until it returns true. Steps
 * that span frames keep their place in m_phase and measure time from m_stepStart, both renewed for
 * each step. Fail records the message and exit code and sets the flag that ends the run.
 */
#include "engine/automation/ScriptRunner.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/AutomationHost.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace vx {

using nlohmann::json;

// One flat record serves all kinds, so fields change meaning: seconds is a wait, a hold, a drag's
// length or a timeout. For a drag, a and b are canvas points; for a tap, b keeps the screen point
// that was pressed.
struct ScriptRunner::Step {
    enum class Kind { Wait, Tap, Press, Release, TapAt, Drag, Key, Type, Snapshot, Screenshot, Until };
    Kind kind;
    std::size_t number;  // 1-based, for messages
    double seconds = 0;
    std::string text;  // control name, key name or file
    glm::vec2 a{0}, b{0};
    json expected;
};

namespace {

// An "until" value matches when it equals the game's; an object matches an object holding at
// least its keys with matching values, so {"tutorial": {"banner": null}} needs only that key.
bool Matches(const json& expected, const json& actual) {
    // Anything but an object is compared whole, so a list must match in length and order. Numbers
    // compare by value, so 3 equals 3.0.
    if (!expected.is_object()) return expected == actual;
    if (!actual.is_object()) return false;
    // The contains test must come first: reading a missing key from a const json object is
    // undefined. It also makes an expected null require that the key is present.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (!actual.contains(it.key()) || !Matches(it.value(), actual[it.key()])) return false;
    return true;
}
// A named control that is not on screen yet may still be appearing (a popup sliding in).
constexpr double kControlGraceSeconds = 1.0;
constexpr double kDefaultUntilTimeout = 30.0;
constexpr double kUntilCheckSeconds = 0.05;

// The size is checked before the elements are read, and out is left untouched on failure.
bool ReadPoint(const json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = glm::vec2(j[0].get<float>(), j[1].get<float>());
    return true;
}

// The step's action, in the order the parser tries them.
std::string ActionKey(const json& step) {
    // The order must match the chain in LoadText. For {"tap": "A", "wait": 1} both choose "wait",
    // and "tap" is then reported as unexpected. An action added only to the parser would yield an
    // empty name here, and its own key would be refused.
    for (const char* key : {"wait", "tap", "press", "release", "key", "type", "snapshot",
                            "screenshot", "tapAt", "drag", "until"})
        if (step.contains(key)) return key;
    return {};
}
}  // namespace

// Only a reference is kept, so the host must outlive the runner.
ScriptRunner::ScriptRunner(AutomationHost& host) : m_host(host) {}
// Defined here because destroying the unique_ptr elements needs the complete Step type, which the
// header only declares.
ScriptRunner::~ScriptRunner() = default;

// The error pointer is written without a null test on failure, here and in LoadText, so callers
// must pass a real string.
bool ScriptRunner::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the script " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), error);
}

bool ScriptRunner::LoadText(const std::string& text, std::string* error) {
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        *error = "the script is not valid JSON";
        return false;
    }
    if (!doc.is_array()) {
        *error = "the script must be a JSON list of steps";
        return false;
    }
    m_steps.clear();
    std::size_t n = 0;
    for (const json& j : doc) {
        ++n;
        // Fills in the message and returns false, so each check can report and leave in one
        // statement.
        auto bad = [&](const std::string& why) {
            *error = "script step " + std::to_string(n) + ": " + why;
            return false;
        };
        // Refusing an empty object here also guarantees that the unknown-step message further down
        // has a first key to name.
        if (!j.is_object() || j.empty()) return bad("each step must be an object such as {\"wait\": 1}");
        auto step = std::make_unique<Step>();
        step->number = n;
        // On failure the message is already written, so callers just return false.
        auto str = [&](const char* key, Step::Kind kind) -> bool {
            if (!j[key].is_string() || j[key].get<std::string>().empty())
                return bad(std::string("\"") + key + "\" needs a non-empty string");
            step->kind = kind;
            step->text = j[key].get<std::string>();
            return true;
        };
        if (j.contains("wait")) {
            if (!j["wait"].is_number() || j["wait"].get<double>() < 0)
                return bad("\"wait\" needs a number of seconds ≥ 0");
            step->kind = Step::Kind::Wait;
            step->seconds = j["wait"].get<double>();
        } else if (j.contains("tap")) {
            if (!str("tap", Step::Kind::Tap)) return false;
        } else if (j.contains("press")) {
            if (!str("press", Step::Kind::Press)) return false;
        } else if (j.contains("release")) {
            if (!str("release", Step::Kind::Release)) return false;
        } else if (j.contains("key")) {
            if (!str("key", Step::Kind::Key)) return false;
            // A misspelt key would be pressed without effect and the script would pass.
            if (!Input::IsKeyName(step->text)) return bad("no key is named \"" + step->text + "\"");
            // The negative value marks a plain press and cannot come from a script, because a
            // given "seconds" must be at least 0. Even "seconds": 0 therefore takes the held path,
            // with down and up in separate frames.
            step->seconds = -1;  // a press and a release
            if (j.contains("seconds")) {
                if (!j["seconds"].is_number() || j["seconds"].get<double>() < 0)
                    return bad("\"seconds\" needs a number ≥ 0");
                step->seconds = j["seconds"].get<double>();
            }
        } else if (j.contains("type")) {
            if (!str("type", Step::Kind::Type)) return false;
        } else if (j.contains("snapshot")) {
            if (!str("snapshot", Step::Kind::Snapshot)) return false;
        } else if (j.contains("screenshot")) {
            if (!str("screenshot", Step::Kind::Screenshot)) return false;
        } else if (j.contains("tapAt")) {
            step->kind = Step::Kind::TapAt;
            if (!ReadPoint(j["tapAt"], step->a)) return bad("\"tapAt\" needs [x, y] in canvas units");
        } else if (j.contains("drag")) {
            step->kind = Step::Kind::Drag;
            const json& d = j["drag"];
            if (!d.is_array() || d.size() != 2 || !ReadPoint(d[0], step->a) || !ReadPoint(d[1], step->b))
                return bad("\"drag\" needs [[x0, y0], [x1, y1]] in canvas units");
            step->seconds = 0.3;
            if (j.contains("seconds")) {
                if (!j["seconds"].is_number() || j["seconds"].get<double>() < 0)
                    return bad("\"seconds\" needs a number ≥ 0");
                step->seconds = j["seconds"].get<double>();
            }
        } else if (j.contains("until")) {
            step->kind = Step::Kind::Until;
            if (!j["until"].is_object() || j["until"].empty())
                return bad("\"until\" needs an object of game keys and values");
            step->expected = j["until"];
            step->seconds = kDefaultUntilTimeout;
            if (j.contains("timeout")) {
                if (!j["timeout"].is_number() || j["timeout"].get<double>() <= 0)
                    return bad("\"timeout\" needs a number of seconds > 0");
                step->seconds = j["timeout"].get<double>();
            }
        } else {
            return bad("unknown step " + j.begin().key());
        }
        // One action per step: a second action or a misspelt option would otherwise be dropped
        // without a word and the script would pass without doing what it says.
        const std::string action = ActionKey(j);
        // An option is accepted only beside the action that reads it: {"tap": "A", "seconds": 1}
        // fails with unexpected "seconds" beside "tap".
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            const bool option = (key == "timeout" && step->kind == Step::Kind::Until) ||
                                (key == "seconds" && (step->kind == Step::Kind::Drag ||
                                                      step->kind == Step::Kind::Key));
            if (key != action && !option)
                return bad("unexpected \"" + key + "\" beside \"" + action + "\"");
        }
        m_steps.push_back(std::move(step));
    }
    m_index = 0;
    m_phase = 0;
    return true;
}

// Setting m_failed makes Finished true, so BeginFrame runs no further step. RunStep still has to
// return after calling this.
void ScriptRunner::Fail(int code, const std::string& message) {
    m_failed = true;
    m_exitCode = code;
    m_error = message;
    Log::Error(message);
}

void ScriptRunner::BeginFrame() {
    if (Finished()) return;
    // The clock starts on the step's first frame, not at loading, so time spent in earlier steps
    // does not count. A separate flag is needed because 0 can be a real start time.
    if (!m_stepStarted) {
        m_stepStart = Time::UnscaledTime();
        m_stepStarted = true;
    }
    // At most one step finishes per frame, so the game gets a frame to react before the next step
    // acts.
    if (RunStep(*m_steps[m_index])) {
        ++m_index;
        m_phase = 0;
        m_stepStarted = false;
    }
}

// Called again each frame with the same step. True means the step is over, whether it succeeded or
// failed; false means come back next frame.
bool ScriptRunner::RunStep(Step& s) {
    const double elapsed = Time::UnscaledTime() - m_stepStart;
    const std::string where = "script step " + std::to_string(s.number) + ": ";
    auto control = [&](glm::vec2& out) -> int {  // 1 found, 0 keep looking, -1 failed
        // Controls are looked up before scene objects, so a control wins when both have the name.
        if (auto p = m_host.FindControl(s.text)) {
            out = *p;
            return 1;
        }
        // A scene object is tapped where the camera shows it, through the same pointer path.
        const WorldTarget world = m_host.FindWorldObject(s.text);
        if (world.screen) {
            out = *world.screen;
            return 1;
        }
        // Both lookups are repeated each frame for the first second; only then is the name an
        // error, worded by whether the scene object exists at all.
        if (elapsed < kControlGraceSeconds) return 0;
        if (world.exists)
            Fail(2, where + "\"" + s.text + "\" is not on screen");
        else
            Fail(2, where + "no control named \"" + s.text + "\" is on screen");
        return -1;
    };
    switch (s.kind) {
        case Step::Kind::Wait:
            // A wait of 0 ends at once, while a longer one lasts at least until the next frame.
            if (m_phase++ == 0) return s.seconds <= 0;
            // The small allowance absorbs rounding: ten additions of 0.1 give 0.9999999999999999,
            // which would otherwise cost a wait of 1 an extra frame.
            return elapsed + 1e-9 >= s.seconds;
        case Step::Kind::Tap:
        case Step::Kind::TapAt:
            // The press and the release happen in separate frames, so the game sees the pointer
            // held for a frame.
            if (m_phase == 0) {
                glm::vec2 p;
                if (s.kind == Step::Kind::TapAt) {
                    p = m_host.CanvasToScreen(s.a);
                } else if (int r = control(p); r <= 0) {
                    // A result of 0 keeps the step for another try; -1 ends it, since Fail has
                    // already been called.
                    return r < 0;
                }
                // Remembered so that the release lands where the press did, even if the control
                // moves in between.
                s.b = p;
                m_host.PointerDown(p);
                m_phase = 1;
                return false;
            }
            m_host.PointerUp(s.b);
            return true;
        // The pointer stays down when this step ends; a later release step lifts it.
        case Step::Kind::Press: {
            glm::vec2 p;
            int r = control(p);
            if (r <= 0) return r < 0;
            m_host.PointerDown(p);
            return true;
        }
        // The name is looked up afresh, so the release may be on another control than the press,
        // and it fails if that name cannot be found within the grace time.
        case Step::Kind::Release: {
            glm::vec2 p;
            int r = control(p);
            if (r <= 0) return r < 0;
            m_host.PointerUp(p);
            return true;
        }
        case Step::Kind::Drag: {
            // Converted again each frame, so the path follows the canvas if its mapping to the
            // screen changes during the drag.
            const glm::vec2 a = m_host.CanvasToScreen(s.a), b = m_host.CanvasToScreen(s.b);
            if (m_phase == 0) {
                m_host.PointerDown(a);
                m_phase = 1;
                return false;
            }
            // A length of 0 goes straight to the end and avoids dividing by zero. With 0.3 s, an
            // elapsed 0.15 s gives t = 0.5, the midpoint.
            const double t = s.seconds <= 0 ? 1.0 : std::min(1.0, elapsed / s.seconds);
            const glm::vec2 p = a + (b - a) * float(t);
            if (t < 1.0) {
                m_host.PointerMove(p);
                return false;
            }
            // The pointer rests on the end point for a frame before it is lifted, so the game
            // handles the final move first. Even a drag of 0 s takes three frames: down, move, up.
            if (m_phase == 1) {
                m_host.PointerMove(b);
                m_phase = 2;
                return false;
            }
            m_host.PointerUp(b);
            return true;
        }
        case Step::Kind::Key:
            if (s.seconds < 0) {
                m_host.Key(s.text);
                return true;
            }
            if (m_phase == 0) {
                m_host.KeyDown(s.text);
                m_phase = 1;
                return false;
            }
            // The key goes down in the first frame and is tested from the next one on, so it is
            // held for at least a frame.
            if (elapsed + 1e-9 < s.seconds) return false;
            m_host.KeyUp(s.text);
            return true;
        case Step::Kind::Type:
            m_host.TypeText(s.text);
            return true;
        case Step::Kind::Snapshot: {
            std::string error;
            // A file that cannot be written ends the run with code 2. Returning true is right
            // either way, because the failure flag already stops the next step.
            if (!Snapshot::WriteFile(s.text, &m_host, &error)) Fail(2, where + error);
            return true;
        }
        case Step::Kind::Screenshot: {
            std::string error;
            if (!m_host.Screenshot(s.text, &error)) Fail(2, where + error);
            return true;
        }
        case Step::Kind::Until: {
            // A whole snapshot each frame makes long waits cost more than the game they wait
            // on; twenty looks a second see every state that lasts a few frames.
            if (m_phase == 1 && elapsed - m_lastUntilCheck < kUntilCheckSeconds &&
                elapsed < s.seconds)
                return false;
            m_lastUntilCheck = elapsed;
            const json game = Snapshot::TakeGame();
            // Tested before the timeout, so a state that arrives on the deadline frame still
            // passes.
            if (Matches(s.expected, game)) return true;
            if (elapsed >= s.seconds) {
                std::ostringstream msg;
                msg << where << "timed out after " << s.seconds << " s waiting for "
                    << s.expected.dump();
                Fail(3, msg.str());
                return true;
            }
            m_phase = 1;
            return false;
        }
    }
    return true;
}

}  // namespace vx
