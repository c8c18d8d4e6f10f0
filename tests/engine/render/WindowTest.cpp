/*
 * Checks two headless paths. Events injected while no window is open still reach the frame's list
 * and raise the quit request, and a renderer created from a null window goes through engine frames
 * without drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvents.h"

namespace vx::test {
namespace {

TEST(WindowEvents, InjectedEventsReachTheFrameAndQuitEndsTheGame) {
    Application::ResetQuit();
    Window window;  // not opened: events still flow, for headless runs
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    WindowEvents::Inject(key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    WindowEvents::Inject(quit);
    window.PumpEvents();
    ASSERT_EQ(WindowEvents::FrameEvents().size(), 2u);
    EXPECT_EQ(WindowEvents::FrameEvents()[0].key.keysym.sym, SDLK_ESCAPE);
    EXPECT_TRUE(Application::QuitRequested());
    // Nothing is injected between the two pumps, so the second must replace the list of two events
    // with an empty one.
    window.PumpEvents();
    EXPECT_TRUE(WindowEvents::FrameEvents().empty()) << "each frame sees only its own events";
    // The request isn't tied to this window; left set, it would carry over into later tests.
    Application::ResetQuit();
}

TEST(Renderer, WithoutAWindowTheNullRendererDrawsNothing) {
    Log::SetConsole(false);
    Engine engine;
    auto r = Renderer::Create(nullptr);
    EXPECT_TRUE(r->DrawsNothing());
    engine.AddSubsystem(r.get());
    engine.RunFrames(2);
    EXPECT_TRUE(r->ReadPixels().empty());
    std::string error;
    EXPECT_FALSE(r->RequestScreenshot("x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vx::test
