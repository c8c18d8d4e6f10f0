// Translation of SDL's events into Input's queue: window coordinates (top-left origin, window
// points) become drawable pixels with a bottom-left origin, and SDL's key names become Input's.

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace vx {

namespace {

// Window points to drawable pixels; HiDPI windows have more pixels than points.
glm::vec2 WindowToScreen(Uint32 windowId, float x, float y) {
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = float(dw) / float(ww);
            sy = float(dh) / float(wh);
        }
    }
    return {x * sx, float(Screen::Height()) - y * sy};
}

// Touch coordinates are normalised to the touch surface, which covers the window on phones.
glm::vec2 FingerToScreen(float nx, float ny) {
    return {nx * float(Screen::Width()), (1.0f - ny) * float(Screen::Height())};
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

std::string KeyName(SDL_Keycode sym) {
    // The Android back key arrives as AC_BACK; the game treats it as Escape.
    if (sym == SDLK_AC_BACK) return "escape";
    if (sym == SDLK_KP_ENTER) return "return";
    const char* name = SDL_GetKeyName(sym);
    return Input::NormalizeKeyName(name ? name : "");
}

}  // namespace

bool Input::IsKeyName(std::string_view name) {
    if (name.empty()) return false;
    const std::string normal = NormalizeKeyName(name);
    // Scancode names are a fixed table that needs no initialised keyboard (a headless run has
    // none); key names cover the few keys that have no scancode of the same name.
    if (SDL_GetScancodeFromName(normal.c_str()) != SDL_SCANCODE_UNKNOWN) return true;
    const std::string original(name);
    return SDL_GetScancodeFromName(original.c_str()) != SDL_SCANCODE_UNKNOWN ||
           SDL_GetKeyFromName(original.c_str()) != SDLK_UNKNOWN;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Touches also arrive as fingers; SDL's mouse copies of them would press twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            InjectPointerMove(
                WindowToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = ButtonIndex(e.button.button);
            if (b < 0) return;
            InjectMouseButton(
                b, e.type == SDL_MOUSEBUTTONDOWN,
                WindowToScreen(e.button.windowID, float(e.button.x), float(e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float y = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            InjectWheel(y);
            break;
        }
        case SDL_FINGERDOWN:
            InjectFingerDown(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            InjectFingerMove(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            InjectFingerMove(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
            InjectFingerUp(e.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
            InjectKeyDown(KeyName(e.key.keysym.sym), e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            InjectKeyUp(KeyName(e.key.keysym.sym));
            break;
        case SDL_TEXTEDITING:
            InjectComposition(e.edit.text);
            break;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default:
            break;
    }
}

}  // namespace vx
