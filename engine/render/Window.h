#pragma once
// The game's window and its GL context (OpenGL ES 3.0, or a desktop core context when ES is not
// offered). Works with SDL's offscreen driver (EGL, no display) for tests and screenshots.
// As a subsystem it polls the platform's events at the start of every frame (see
// WindowEvents.h), keeps Screen in step with the drawable size, and turns a close request into
// Application::Quit().

#include <string>

#include "engine/core/Engine.h"

struct SDL_Window;

namespace vx {

class Window : public Subsystem {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a resizable window with a GL context made current. On failure returns false, fills
    // error (if given) and leaves the window closed; the game can then run headless.
    bool Open(int width = kDefaultWidth, int height = kDefaultHeight, std::string* error = nullptr,
              const std::string& title = "Vornaxis 2");
    void Close();
    bool IsOpen() const { return m_window != nullptr; }

    // True for an OpenGL ES context, false for the desktop fallback.
    bool IsGLES() const { return m_gles; }
    // "<GL_VERSION> / <GL_RENDERER>" of the context, for the log.
    const std::string& GLDescription() const { return m_glDescription; }

    int DrawableWidth() const { return m_drawableWidth; }
    int DrawableHeight() const { return m_drawableHeight; }
    void SetVSync(bool on);
    void SetTitle(const std::string& title);
    void Resize(int width, int height);

    // Presents the back buffer (the renderer calls it once a frame).
    void Swap();
    // Polls events now (BeginFrame does it every frame).
    void PumpEvents();

    void BeginFrame() override { PumpEvents(); }

private:
    void RefreshSize();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_gles = false;
    bool m_offscreen = false;  // SDL's offscreen driver: frames are never presented
    void* m_frameInFlight = nullptr;  // offscreen: the fence after the last presented frame
    bool m_sdlVideo = false;
    int m_drawableWidth = 0;
    int m_drawableHeight = 0;
    std::string m_glDescription;
};

}  // namespace vx
