/*
 * Carries out an automation script's steps on the running game: controls and labels are looked up
 * in the interface, pointer, key and text steps are injected as input, and screenshots are left to
 * the renderer.
 */
#include "app/GameAutomationHost.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAutomation.h"

std::optional<glm::vec2> GameAutomationHost::FindControl(const std::string& name) {
    return vx::UiAutomation::FindControl(name);
}

glm::vec2 GameAutomationHost::CanvasToScreen(glm::vec2 canvas) { return vx::Canvas::CanvasToScreen(canvas); }

void GameAutomationHost::PointerDown(glm::vec2 screen) { vx::Input::InjectPointerDown(screen); }
void GameAutomationHost::PointerMove(glm::vec2 screen) { vx::Input::InjectPointerMove(screen); }
void GameAutomationHost::PointerUp(glm::vec2 screen) { vx::Input::InjectPointerUp(screen); }
void GameAutomationHost::Key(const std::string& name) { vx::Input::InjectKey(name); }
void GameAutomationHost::KeyDown(const std::string& name) { vx::Input::InjectKeyDown(name); }
void GameAutomationHost::KeyUp(const std::string& name) { vx::Input::InjectKeyUp(name); }
void GameAutomationHost::TypeText(const std::string& utf8) { vx::Input::InjectText(utf8); }

// True means the request was accepted, not that the file is written: the picture waits for a frame
// to be drawn. Without a renderer it fails, and error may be null in that case.
bool GameAutomationHost::Screenshot(const std::string& path, std::string* error) {
    if (!m_renderer) {
        if (error) *error = "no renderer";
        return false;
    }
    return m_renderer->RequestScreenshot(path, error);
}

std::vector<vx::LabelInfo> GameAutomationHost::VisibleLabels() {
    std::vector<vx::LabelInfo> out;
    // Filled by position, so the order must stay that of LabelInfo's fields.
    for (const vx::VisibleLabel& l : vx::UiAutomation::VisibleLabels()) out.push_back({l.object, l.text, l.rect});
    return out;
}
