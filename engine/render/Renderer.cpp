/*
 * Chooses the backend that draws the game and gives the null backend's answers to requests for
 * pixels: an empty picture or a logged refusal.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Window.h"

namespace vx {

namespace {
// The reason is logged even when the caller passes no error string.
bool Refuse(std::string* error) {
    const char* why = "no picture: the game runs without a GL renderer";
    if (error) *error = why;
    Log::Warning(std::string("Renderer: ") + why);
    return false;
}
}  // namespace

// Never returns null: a missing or closed window leads straight to the null renderer, while a
// failed GL set-up is logged first.
std::unique_ptr<Renderer> Renderer::Create(Window* window) {
    if (window && window->IsOpen()) {
        std::string error;
        auto gl = GLRenderer::Create(*window, &error);
        if (gl) return gl;
        Log::Error("Renderer: GL renderer unavailable (" + error + "); drawing nothing");
    }
    return std::make_unique<NullRenderer>();
}

bool Renderer::DrawsNothing() const {
    return dynamic_cast<const NullRenderer*>(this) != nullptr;
}

std::vector<std::uint8_t> NullRenderer::ReadPixels(int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    return {};
}

bool NullRenderer::RequestScreenshot(const std::string&, std::string* error) {
    return Refuse(error);
}

bool NullRenderer::RequestCapture(CaptureCallback, std::string* error) {
    return Refuse(error);
}

}  // namespace vx
