#pragma once
// A headless interface scene: an engine with input and the pointer dispatcher, a 540 × 960
// screen (canvas scale 0.5) and helpers to build elements and tap them in canvas units.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace vx::uitest {

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        Log::SetConsole(false);
        Screen::Set(540, 960, 96.0f);
        Input::Reset();
        EventSystem::SetDragThreshold(10.0f);
        EventSystem::SetSelected(nullptr);
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
    }
    ~UiTest() override {
        Input::Reset();
        Screen::Set(540, 960, 96.0f);
        Log::SetConsole(true);
    }

    // A solid image of size at a canvas position (anchored at the parent's centre).
    static Image* MakeImage(Transform* parent, const std::string& name, glm::vec2 pos,
                            glm::vec2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetFixed({0.5f, 0.5f}, size, pos);
        return rt->gameObject().AddComponent<Image>();
    }
    static glm::vec2 Px(glm::vec2 canvas) { return Canvas::CanvasToScreen(canvas); }

    void Frame(int n = 1) { engine.RunFrames(n); }
    void Down(glm::vec2 canvas) {
        Input::InjectPointerDown(Px(canvas));
        Frame();
    }
    void MoveTo(glm::vec2 canvas) {
        Input::InjectPointerMove(Px(canvas));
        Frame();
    }
    void Up(glm::vec2 canvas) {
        Input::InjectPointerUp(Px(canvas));
        Frame();
    }
    void Tap(glm::vec2 canvas) {
        Down(canvas);
        Up(canvas);
    }

    Engine engine;
    InputSystem input;
    EventSystem events;
};

}  // namespace vx::uitest
