#pragma once
// What the script runner needs from the running game: where a named control is, pointer and key
// injection, pictures, and the parts of a snapshot that live in other modules.

#include <glm/glm.hpp>

#include "engine/automation/WorldTargets.h"
#include <optional>
#include <string>
#include <vector>

namespace vx {

struct LabelInfo {
    std::string object;  // the label's object name
    std::string text;
    glm::vec4 rect{0};  // as drawn: x, y (bottom-left corner), width, height in canvas units
};

class AutomationHost {
public:
    virtual ~AutomationHost() = default;
    // Centre of the named, visible, interactable control in screen pixels (origin bottom-left).
    virtual std::optional<glm::vec2> FindControl(const std::string& name) = 0;
    virtual glm::vec2 CanvasToScreen(glm::vec2 canvas) = 0;
    virtual void PointerDown(glm::vec2 screen) = 0;
    virtual void PointerMove(glm::vec2 screen) = 0;
    virtual void PointerUp(glm::vec2 screen) = 0;
    virtual void Key(const std::string& name) = 0;  // a press and a release
    virtual void KeyDown(const std::string& name) = 0;
    virtual void KeyUp(const std::string& name) = 0;
    // Text as the keyboard would type it (UTF-8), for the focused text field.
    virtual void TypeText(const std::string& utf8) = 0;
    // Writes a PNG of the next rendered frame; false (with a reason) when nothing is drawn.
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    virtual std::vector<LabelInfo> VisibleLabels() = 0;
    // A scene object by its object name: whether it exists and where the main camera shows it
    // (none when it is hidden or off screen).
    virtual WorldTarget FindWorldObject(const std::string& name) { return WorldTargets::Find(name); }
};

}  // namespace vx
