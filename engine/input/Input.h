#pragma once
// Pointer, touch and key state of the current frame, in the vocabulary of common game engines.
//
// The mouse is a touch: while its primary button is held it is touch 0 (finger id 0), and the
// first real finger on a touch screen drives the same primary pointer, so game code that reads
// GetMouseButton(0) / MousePosition() works with either. Positions are screen pixels with the
// origin at the bottom-left corner. The mouse wheel plays a short two-finger pinch around the
// cursor (see WheelPinch.h), so pinch code sees TouchCount() == 2 on a desktop too.
//
// Events (from SDL or injected by automation) are queued and applied by BeginFrame, which the
// InputSystem subsystem calls at the start of every frame. A press and a release of the same
// button or key that arrive within one frame are spread over two frames, so "down" and "up" are
// each seen for a whole frame and a fast click is never lost.

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"

union SDL_Event;

namespace vx {

class Input {
  public:
    // Pointer. Buttons: 0 primary (left / finger), 1 secondary (right), 2 middle.
    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel notches this frame; positive is away from the user.
    static float MouseScrollDelta();

    // Touches of this frame, including those that ended this frame (phase Ended).
    static int TouchCount();
    static Touch GetTouch(int index);  // out of range: a default touch and a warning
    static const std::vector<Touch>& Touches();

    // Keys by name, case-insensitive: "Escape" (also the device back key), "Return", "Space",
    // "Backspace", letters "A".."Z", digits, "Left", "F1"... (SDL's key names).
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool AnyKeyDown();

    // Text typed this frame, UTF-8. Backspace appears as '\b' and Return as '\n' (key repeats
    // included), so a text field needs only this string.
    static const std::string& InputString();
    // Text an input method is composing (not typed yet; shown in the field, replaced by what is
    // committed). Empty without an input method.
    static const std::string& CompositionString();
    // Where the focused field is, so the input method places its candidate list beside it.
    static void SetTextInputRect(glm::vec2 bottomLeftPx, glm::vec2 sizePx);
    // Asks the platform for text input (on-screen keyboard / IME) while a text field has focus.
    static void SetTextInputActive(bool active);
    static bool TextInputActive();

    // Screen density in dots per inch.
    static float Dpi();

    // Feeding: the window calls HandleSdlEvent for every SDL event it pumps.
    static void HandleSdlEvent(const SDL_Event& event);
    // Automation: a pointer (the primary button) at screen pixels, bottom-left origin.
    static void InjectPointerDown(glm::vec2 screenPx);
    static void InjectPointerMove(glm::vec2 screenPx);
    static void InjectPointerUp(glm::vec2 screenPx);
    static void InjectPointerUp();  // where the pointer is
    static void InjectMouseButton(int button, bool pressed, glm::vec2 screenPx);
    // A key press and release (down this frame, up the next).
    static void InjectKey(std::string_view name);
    static void InjectKeyDown(std::string_view name, bool repeat = false);
    static void InjectKeyUp(std::string_view name);
    static void InjectText(std::string_view utf8);
    static void InjectComposition(std::string_view utf8);
    static void InjectWheel(float notches);
    // Extra fingers beside the primary pointer (multi-touch tests). Ids are caller-chosen.
    static void InjectFingerDown(long long id, glm::vec2 screenPx);
    static void InjectFingerMove(long long id, glm::vec2 screenPx);
    static void InjectFingerUp(long long id);
    // Releases everything held (focus lost), so no key or button stays stuck.
    static void ReleaseAll();

    // Applies the queued events and advances touch phases. Called once per frame.
    static void BeginFrame();
    // Forgets all state and queued events (tests, scene restarts of the runner).
    static void Reset();
    // Keys held now do not report their release: a press in one scene must not act again in the
    // next (the back key leaving a screen, then its release
    // opening something on the screen that follows). Called when a scene unloads.
    static void SwallowHeldKeys();

    // "ESC" → "escape", "Enter" → "return": the form keys are stored in.
    static std::string NormalizeKeyName(std::string_view name);
    // True for a name a key can have: SDL's key names in any letter case ("D", "Keypad 1",
    // "Right", "Return", "Backspace") and the spellings NormalizeKeyName accepts ("Esc", "Enter").
    static bool IsKeyName(std::string_view name);
};

}  // namespace vx
