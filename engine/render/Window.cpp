#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/platform/Log.h"
#include "engine/render/GpuResources.h"
#include "engine/render/WindowEvents.h"

namespace vx {

namespace {

// Longer than any frame; a wait that runs out falls back to finishing everything.
constexpr GLuint64 kFrameWaitNs = 5'000'000'000;

// The density SDL reports for the window's display; 96 when it cannot tell (offscreen).
float DisplayDpi(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    float ddpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        return ddpi;
    return 96.0f;
}

void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the interface masks scroll views with it
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

Window::Window() = default;

Window::~Window() {
    Close();
}

bool Window::Open(int width, int height, std::string* error, const std::string& title) {
    auto fail = [&](const std::string& why) {
        Log::Error("Window: " + why);
        if (error) *error = why;
        Close();
        return false;
    };
    if (IsOpen()) return true;
    if (width <= 0 || height <= 0) {
        Log::Warning("Window: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not usable; opening at the default size");
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    m_sdlVideo = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    m_offscreen = driver && std::string(driver) == "offscreen";

    // ES first (what the phone has); a desktop core context compiles the same shaders.
    for (bool gles : {true, false}) {
        SetContextAttributes(gles);
        m_window = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) continue;
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context) {
            m_gles = gles;
            break;
        }
        Log::Warning(std::string("Window: no ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                     " context: " + SDL_GetError());
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (!m_window) return fail(std::string("cannot create a GL window: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0)
        return fail(std::string("cannot make the GL context current: ") + SDL_GetError());
    if (epoxy_gl_version() < 30)
        return fail("the GL context is older than 3.0 (" + std::to_string(epoxy_gl_version()) +
                    ")");

    GpuResources::BeginContext();  // GL names made before this context mean nothing in it

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_glDescription = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
    Log::Info("Window: " + std::to_string(width) + "x" + std::to_string(height) + ", " +
              m_glDescription);
    SetVSync(true);
    RefreshSize();
    return true;
}

void Window::Close() {
    if (m_context) {
        if (m_frameInFlight) glDeleteSync(static_cast<GLsync>(m_frameInFlight));
        m_frameInFlight = nullptr;
        GpuResources::EndContext();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_sdlVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_sdlVideo = false;
    }
    m_drawableWidth = m_drawableHeight = 0;
}

void Window::SetVSync(bool on) {
    if (!IsOpen()) return;
    // Offscreen surfaces have no vertical blank; a refusal there is expected and harmless.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Log::Info(std::string("Window: vsync unavailable: ") + SDL_GetError());
}

void Window::SetTitle(const std::string& title) {
    if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
}

void Window::Resize(int width, int height) {
    if (!m_window || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(m_window, width, height);
    RefreshSize();
}

void Window::Swap() {
    if (!m_window) return;
    SDL_GL_SwapWindow(m_window);
    // An offscreen surface never presents, so the GL driver never retires the frames queued on
    // it and their memory piles up (gigabytes within seconds on a software driver). Keeping one
    // frame in flight keeps an offscreen run as lean as a windowed one, and lets the driver draw
    // this frame while the game runs the next: wait for the frame before, then mark this one.
    if (!m_offscreen) return;
    if (!m_frameInFlight) {
        glFinish();  // the first frame is whole when it counts as presented
    } else {
        const GLsync previous = static_cast<GLsync>(m_frameInFlight);
        const GLenum waited = glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(previous);
        if (waited == GL_TIMEOUT_EXPIRED || waited == GL_WAIT_FAILED) glFinish();
    }
    m_frameInFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // hand this frame to the driver's threads now
}

void Window::RefreshSize() {
    if (!m_window) return;
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    Screen::Set(m_drawableWidth, m_drawableHeight, DisplayDpi(m_window));
}

void Window::PumpEvents() {
    WindowEvents::BeginFrame(IsOpen());
    for (const SDL_Event& e : WindowEvents::FrameEvents()) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
                break;
            // Only phones send these: the host app going to the background and coming back.
            case SDL_APP_WILLENTERBACKGROUND:
                Application::OnPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::OnPause(false);
                break;
            default:
                break;
        }
    }
}

}  // namespace vx
