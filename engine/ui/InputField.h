#pragma once
// A one-line text field. A press on it gives it keyboard focus (a press anywhere else takes it
// away); while focused it takes the typed text from Input, Backspace removes the last character,
// Return submits (and ends editing), Escape ends editing without submitting. The text is kept as
// valid UTF-8 without control characters or line breaks and at most maxLength user-perceived
// characters, whatever arrives. Text an input method is still composing shows after the text
// without being part of it. The placeholder shows while the text is empty; a blinking caret
// follows the last character.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace vx {

class Image;

class InputField : public Component, public PointerHandler {
  public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int maxLength = 0;  // user-perceived characters; 0: no limit
    bool interactable = true;
    glm::vec4 caretColor{1.0f};
    float caretWidth = 4.0f;         // canvas units
    float caretBlinkSeconds = 0.5f;  // on for this long, then off for as long

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;
    // Editing ended: focus went elsewhere, Return, Escape, or the field was switched off.
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_text; }
    // Cleans and truncates like typed text; raises OnValueChanged when the text changes.
    void SetText(std::string_view utf8);

    bool IsFocused() const;
    void Focus();
    void Unfocus();
    bool CaretVisible() const;

    void OnPointerDown(const PointerEvent& e) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Refresh();
    bool Insert(char32_t cp);
    void FocusChanged(bool focused);

    std::string m_text;
    Ref<GameObject> m_caret;
    bool m_wasFocused = false;
    double m_focusTime = 0;
};

}  // namespace vx
