#pragma once
// The script runner's view of the running game: the interface finds named controls, the input
// module takes injected pointer and key events, the renderer takes screenshots.

#include "engine/automation/AutomationHost.h"

namespace vx {
class Renderer;
}

class GameAutomationHost : public vx::AutomationHost {
public:
    explicit GameAutomationHost(vx::Renderer* renderer) : m_renderer(renderer) {}
    std::optional<glm::vec2> FindControl(const std::string& name) override;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) override;
    void PointerDown(glm::vec2 screen) override;
    void PointerMove(glm::vec2 screen) override;
    void PointerUp(glm::vec2 screen) override;
    void Key(const std::string& name) override;
    void KeyDown(const std::string& name) override;
    void KeyUp(const std::string& name) override;
    void TypeText(const std::string& utf8) override;
    bool Screenshot(const std::string& path, std::string* error) override;
    std::vector<vx::LabelInfo> VisibleLabels() override;

private:
    vx::Renderer* m_renderer;
};
