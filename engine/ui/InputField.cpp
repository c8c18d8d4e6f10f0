/*
 * Edits one line of text while its object is the EventSystem's selection. Focus itself is not
 * stored here: Update compares IsFocused with m_wasFocused and calls FocusChanged when they
 * differ. Typed and assigned characters both pass through Insert, which enforces the content
 * rules, and Refresh then brings the label, placeholder and caret in line with the text.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/text/Graphemes.h"
#include "engine/ui/text/Utf8.h"

namespace vx {

bool InputField::IsFocused() const {
    return EventSystem::Selected() == &gameObject();
}

void InputField::Focus() {
    if (!interactable || !CanvasGroup::AllowsInteraction(gameObject())) return;
    EventSystem::SetSelected(&gameObject());
}

void InputField::Unfocus() {
    // Clears the selection only if it is this field's, so another control's focus is left alone.
    if (IsFocused()) EventSystem::SetSelected(nullptr);
}

void InputField::OnPointerDown(const PointerEvent&) {
    Focus();
}

void InputField::OnDisable() {
    Unfocus();
    // Reports the end of editing at once instead of leaving it to a later Update.
    if (m_wasFocused) FocusChanged(false);
    Refresh();
}

void InputField::FocusChanged(bool focused) {
    // Set before OnEndEdit is raised, so a listener that disables the field does not make
    // OnDisable raise it again.
    m_wasFocused = focused;
    m_focusTime = Time::UnscaledTime();
    Input::SetTextInputActive(focused);
    if (focused) {
        // The input method's candidate list opens beside the field.
        if (auto* rt = GetComponent<RectTransform>()) {
            const UiRect r = rt->Placement().CanvasBounds();
            Input::SetTextInputRect(Canvas::CanvasToScreen(r.min), r.Size() * Canvas::ScaleFactor());
        }
    } else {
        OnEndEdit(m_text);
    }
}

bool InputField::Insert(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    if (cp == 0x2028 || cp == 0x2029) return false;  // line and paragraph separators
    const std::size_t before = m_text.size();
    utf8::Append(m_text, cp);
    // A mark that joins the last character adds nothing the player counts.
    if (maxLength > 0 && graphemes::Count(m_text) > std::size_t(maxLength)) {
        // Whether a code point adds a character depends on what precedes it, so it is appended,
        // counted and, if too much, cut off by byte length. With maxLength 3, "abc" refuses "d",
        // but a combining accent after "c" still fits.
        m_text.resize(before);
        return false;
    }
    return true;
}

void InputField::SetText(std::string_view value) {
    const std::string before = m_text;
    m_text.clear();
    for (char32_t cp : utf8::Decode(value)) Insert(cp);
    Refresh();
    if (m_text != before) OnValueChanged(m_text);
}

bool InputField::CaretVisible() const {
    if (!IsFocused()) return false;
    // The floor keeps the divisor below above zero. At 0.5 the caret is lit for the first half
    // second after m_focusTime and dark for the next.
    const double period = std::max(0.05f, caretBlinkSeconds);
    return std::fmod(Time::UnscaledTime() - m_focusTime, 2.0 * period) < period;
}

void InputField::Start() {
    if (!textComponent) return;
    // The mask is what hides the part of a long text that runs out of the label.
    if (!textComponent->GetComponent<RectMask>())
        textComponent->gameObject().AddComponent<RectMask>();
    RectTransform* caret = RectTransform::Create("Caret", &textComponent->transform());
    Image* img = caret->gameObject().AddComponent<Image>();
    img->raycastTarget = false;
    m_caret = Ref<GameObject>(&caret->gameObject());
    Refresh();
}

void InputField::Update() {
    const bool focused = IsFocused();
    if (focused != m_wasFocused) FocusChanged(focused);
    if (focused) {
        bool changed = false, submit = false;
        for (char32_t cp : utf8::Decode(Input::InputString())) {
            if (cp == U'\b') {
                if (!m_text.empty()) {
                    graphemes::PopBack(m_text);
                    changed = true;
                }
            } else if (cp == U'\n' || cp == U'\r') {
                submit = true;
                break;  // what follows Return belongs to whatever gets focus next
            } else {
                // Insert stands on the left so that it runs for every character; the other way
                // round, the first success would short-circuit the rest away.
                changed = Insert(cp) || changed;
            }
        }
        if (changed) {
            m_focusTime = Time::UnscaledTime();  // the caret stays lit while typing
            OnValueChanged(m_text);
        }
        // Submitting follows OnValueChanged: typing "ab" and Return within one frame raises
        // OnValueChanged, then OnSubmit, both with "ab".
        if (submit) {
            OnSubmit(m_text);
            Unfocus();
        } else if (Input::GetKeyDown("escape")) {
            Unfocus();
        }
        // Reports focus lost during this Update in the same frame, and updates m_wasFocused so
        // that the next one sees no change.
        if (!IsFocused()) FocusChanged(false);
    }
    Refresh();
}

void InputField::Refresh() {
    if (textComponent) {
        // The conditional yields a temporary, which the reference keeps alive to the end of the
        // block.
        const std::string& composing = IsFocused() ? Input::CompositionString() : std::string();
        textComponent->SetText(composing.empty() ? m_text : m_text + utf8::Sanitize(composing));
        textComponent->localized = false;  // what the player typed is shown as typed
        textComponent->wrap = false;
        // Keep the end of a long text in view; the mask clips the start.
        const float width = textComponent->Placement().size.x;
        // Room for the caret is held back: with a width of 200 and a caret of 4, a text 197 wide
        // already aligns right.
        const bool overflow =
            Text::Measure(textComponent->GetText(), textComponent->fontSize, textComponent->bold).x >
            width - caretWidth;
        textComponent->alignment = overflow ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    }
    // Tests the label rather than m_text, so the placeholder also hides while an input method is
    // composing.
    if (placeholder) placeholder->SetEnabled(textComponent ? textComponent->GetText().empty() : m_text.empty());
    if (GameObject* caret = m_caret.Get()) {
        const bool show = CaretVisible() && textComponent;
        if (caret->ActiveSelf() != show) caret->SetActive(show);
        if (show) {
            auto* rt = caret->GetComponent<RectTransform>();
            const glm::vec2 end = textComponent->EndOfText();
            // Both anchors at the label's pivot put the caret's origin at the label's local
            // origin, so the end of the text serves as its position unchanged.
            rt->anchorMin = rt->anchorMax =
                textComponent->GetComponent<RectTransform>()
                    ? textComponent->GetComponent<RectTransform>()->pivot
                    : glm::vec2(0.5f);
            // With right alignment the caret extends leftwards from the end of the text, which
            // keeps it inside the mask.
            rt->pivot = {textComponent->alignment == TextAnchor::MiddleRight ? 1.0f : 0.0f, 0.5f};
            rt->sizeDelta = {caretWidth, textComponent->fontSize * 1.1f};
            rt->SetAnchoredPosition(end);
            if (auto* img = caret->GetComponent<Image>()) img->color = caretColor;
        }
    }
}

}  // namespace vx
