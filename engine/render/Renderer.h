#pragma once
// Draws the frame: every enabled Camera in depth order (its mesh renderers, particle systems and
// trails), then the interface passes (InterfacePass.h) over it, then presents. Add it to the
// Engine as a subsystem after the window and input. A render backend is a subclass.
//
// Create() gives the GL renderer when a window is open, else the null renderer, which draws
// nothing and never asks the interface passes for their quads; camera math, particles and trails
// work the same either way.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/RenderStats.h"

namespace vx {

class Window;

class Renderer : public Subsystem {
public:
    // Pixels are RGBA8, rows bottom-up, alpha 255; the callback may keep them (moved in, not
    // copied, when it is the frame's only one).
    using CaptureCallback =
        std::function<void(int width, int height, std::vector<std::uint8_t> rgba)>;

    static std::unique_ptr<Renderer> Create(Window* window);

    // True for the headless twin: no pixels, no screenshots.
    bool DrawsNothing() const;
    // True while a renderer that draws pixels is running (false headless): what only shows on
    // screen need not be computed otherwise. Backends set it; tests may too.
    static bool IsDrawing() { return s_drawing; }
    static void SetDrawing(bool drawing) {
        if (drawing == s_drawing) return;
        s_drawing = drawing;
        OnDrawingChanged(drawing);
    }
    // Raised when that changes, with the new value.
    static inline Event<bool> OnDrawingChanged;
    const RenderStats& Stats() const { return m_stats; }

    // The last rendered frame. Between Render and the end of the frame (an end-of-frame
    // sequence) that is the back buffer itself; afterwards the scene is drawn again as it now
    // stands. Empty with no GL.
    virtual std::vector<std::uint8_t> ReadPixels(int* width = nullptr, int* height = nullptr) = 0;
    // Writes a PNG of the next rendered frame once it is drawn. False (with the reason) when
    // nothing is drawn.
    virtual bool RequestScreenshot(const std::string& path, std::string* error = nullptr) = 0;
    // Hands the next rendered frame's pixels to the callback.
    virtual bool RequestCapture(CaptureCallback callback, std::string* error = nullptr) = 0;

protected:
    RenderStats m_stats;

private:
    static inline bool s_drawing = false;
};

// The headless twin: draws nothing, so scenes run with no display and no GL.
class NullRenderer final : public Renderer {
public:
    std::vector<std::uint8_t> ReadPixels(int* width, int* height) override;
    bool RequestScreenshot(const std::string& path, std::string* error) override;
    bool RequestCapture(CaptureCallback callback, std::string* error) override;
};

}  // namespace vx
