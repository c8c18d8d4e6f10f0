#pragma once
// A GL scene per test on one offscreen window shared by the whole test binary (making a context
// costs more than most tests). Skips, with the reason, when this machine cannot make GL at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace vx::test {

struct SharedGL {
    Window window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    // Opens (again) if closed; false when no GL can be made.
    bool Ensure() {
        if (window.IsOpen() && renderer) return true;
        renderer.reset();
        if (!window.Open(Window::kDefaultWidth, Window::kDefaultHeight, &error)) return false;
        renderer = Renderer::Create(&window);
        if (renderer->DrawsNothing()) {
            error = "the GL renderer could not be made";
            return false;
        }
        return true;
    }
    void Close() {
        renderer.reset();
        window.Close();
    }
    static SharedGL& Get() {
        static SharedGL gl;
        return gl;
    }
};

struct Rgba {
    int r, g, b, a;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        RenderSettings::Reset();
        SharedGL& gl = SharedGL::Get();
        if (!gl.Ensure()) GTEST_SKIP() << "no GL on this machine: " << gl.error;
        engine.AddSubsystem(&gl.window);
        engine.AddSubsystem(gl.renderer.get());
        // Each test is a scene of its own: the renderer looks for what to prepare afresh, as
        // it does after a scene change, whatever the tests before drew.
        gl.renderer->SceneUnloading();
    }
    void TearDown() override { RenderSettings::Reset(); }

    Renderer& renderer() { return *SharedGL::Get().renderer; }

    // A camera at the origin looking along +Z.
    Camera* MakeCamera(glm::vec4 background = {0, 0, 1, 1}) {
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    GameObject* MakeObject(const MeshPtr& mesh, const MaterialPtr& mat, glm::vec3 pos,
                           float scale = 1.0f) {
        GameObject* go = GameObject::Create("Object");
        go->transform().SetPosition(pos);
        go->transform().SetLocalScale(glm::vec3(scale));
        go->AddComponent<MeshRenderer>(mesh, mat);
        return go;
    }
    // Renders one frame and reads it back.
    void Draw() {
        engine.Frame(1.0f / 60.0f);
        pixels = renderer().ReadPixels(&width, &height);
        ASSERT_EQ(pixels.size(), std::size_t(width) * height * 4);
    }
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba AtWorld(const Camera& cam, glm::vec3 world) const {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        return At(int(s.x), int(s.y));
    }

    Engine engine;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

inline int Brightness(const Rgba& c) {
    return c.r + c.g + c.b;
}

}  // namespace vx::test
