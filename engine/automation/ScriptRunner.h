#pragma once
// Plays an automation script: a JSON list of steps, one at a time, across frames.
//   {"wait": seconds}                       unscaled seconds, so a paused game does not hang it
//   {"tap": "name"} / {"press": "name"} / {"release": "name"}   a named control, or a scene
//                                           object by name, at the point the main camera shows
//                                           it ("not on screen" when hidden or out of view)
//   {"tapAt": [x, y]}                       canvas units, origin at the centre
//   {"drag": [[x0, y0], [x1, y1]], "seconds": s}
//   {"key": "Escape"}                       an SDL key name ("D", "Keypad 1", "Right", "Return",
//                                           "Backspace"), any letter case; pressed and released
//   {"key": "T", "seconds": s}              held down for s unscaled seconds, then released
//   {"type": "UTF-8 text"}                  typed into the focused text field
//   {"snapshot": "file.json"} / {"screenshot": "file.png"}
//   {"until": {"key": value, ...}, "timeout": s}   waits until the snapshot's game keys match
// A malformed script or an unknown control stops the run with exit code 2; an "until" that
// times out stops it with exit code 3.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vx {

class AutomationHost;

class ScriptRunner : public Subsystem {
public:
    struct Step;
    ScriptRunner(AutomationHost& host);
    ~ScriptRunner() override;

    // Parses and checks every step. On failure returns false with a message naming the step.
    bool LoadFile(const std::string& path, std::string* error);
    bool LoadText(const std::string& json, std::string* error);

    void BeginFrame() override;

    bool Finished() const { return m_index >= m_steps.size() || m_failed; }
    bool Failed() const { return m_failed; }
    int ExitCode() const { return m_exitCode; }
    const std::string& Error() const { return m_error; }

private:
    void Fail(int code, const std::string& message);
    bool RunStep(Step& step);  // true when the step is done
    std::vector<std::unique_ptr<Step>> m_steps;
    std::size_t m_index = 0;
    AutomationHost& m_host;
    bool m_failed = false;
    int m_exitCode = 0;
    std::string m_error;
    // Progress of the current step.
    int m_phase = 0;
    double m_stepStart = 0;
    bool m_stepStarted = false;
    double m_lastUntilCheck = 0;
};

}  // namespace vx
