#pragma once
// A text label: a UTF-8 string drawn in its rectangle with one of nine alignments, wrapped at the
// rectangle's width (or not), optionally shrunk or grown to fit (best fit), with an outline or a
// drop shadow so that white text reads over any sky. Sizes are canvas units; glyphs are
// rasterised at the screen's pixel size so they stay sharp at any window size.
// Labels do not catch the pointer unless raycastTarget is set: a caption over a control should
// not hide it.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace vx {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    // The text as code set it; ShownText() is what the player reads (see SetDisplayFilter).
    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view utf8) { m_text = std::string(utf8); }
    const std::string& ShownText();

    // The game's interface language: every label shows filter(text) instead of its text, so a
    // switch of language reaches every label at once. RefreshShownTexts() makes every label ask
    // the filter again on its next layout (after the filter's answers changed).
    using DisplayFilter = std::string (*)(std::string_view);
    static void SetDisplayFilter(DisplayFilter filter);
    static void RefreshShownTexts();
    // False for texts the player typed or names that are no interface text: shown as set.
    bool localized = true;

    float fontSize = 48.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;  // largest size in [minSize, maxSize] that fits the rectangle
    float minSize = 10.0f;
    float maxSize = 120.0f;
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
    float outlineDistance = 3.0f;  // canvas units
    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{3.0f, -4.0f};  // canvas units

    void Populate(UiDrawList& list, const UiPlacement& placement,
                  const glm::vec4& drawColor) override;
    // Text may overflow its rectangle (no wrap, more lines than fit, outline and shadow).
    UiRect DrawBounds(const UiPlacement& placement) override;
    // Canvas-space bounds of the laid-out lines themselves (not of the label's box): where the
    // text shows, for checking that texts on screen do not cover one another.
    UiRect TextBounds(const UiPlacement& placement);

    // Size of the text laid out in the current rectangle (wrapped at its width), canvas units.
    glm::vec2 TextSize();
    // Unwrapped size: the width the text would like.
    glm::vec2 PreferredSize();
    // The font size in use after best fit.
    float ResolvedFontSize();
    // Where the pen stops after the last character, local space (caret of a text field).
    glm::vec2 EndOfText();

    // Size of a string at a font size (maxWidth <= 0: unwrapped), canvas units, no label needed.
    static glm::vec2 Measure(std::string_view utf8, float fontSize, bool bold = false,
                             float maxWidth = 0.0f, float lineSpacing = 1.0f);

  private:
    struct Layout {
        TextLayoutResult result;
        int px = 0;
        float unitsPerPx = 1;
    };
    const Layout& CurrentLayout(const UiPlacement& placement);
    // Top-left of the laid-out block in local space (origin at the pivot), in canvas units.
    glm::vec2 BlockOrigin(const UiPlacement& placement, const Layout& layout) const;
    UiRect LinesBox(const UiPlacement& placement, const Layout& layout) const;

    std::string m_text;
    std::string m_shown;  // m_text through the display filter, for m_shownText / m_shownEpoch
    std::string m_shownText;
    unsigned m_shownEpoch = 0;
    Layout m_layout;
    // What m_layout was made from.
    std::string m_keyText;
    float m_keySize = -1, m_keyWidth = -1, m_keyHeight = -1, m_keySpacing = -1, m_keyScale = -1;
    float m_keyMin = -1, m_keyMax = -1;
    bool m_keyBold = false, m_keyWrap = false, m_keyBestFit = false;
    float m_resolvedSize = 0;
};

using Label = Text;

}  // namespace vx
