/*
 * Breaks text into lines of characters with pen positions, using the font library for widths. The
 * text is normalised first, then added to the current line one character at a time. When a
 * character does not fit, the line is cut at the last permitted break and its tail starts the next
 * line. Widths and the total height are settled at the end, once trailing spaces are gone.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/FontLibrary.h"

namespace vx {

namespace {

// The ranges include CJK punctuation and full-width forms, so lines may break around those too.
bool IsIdeograph(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Punctuation that must not begin a line.
bool IsClosing(char32_t cp) {
    switch (cp) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'、':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'…':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U'%':
            return true;
        default:
            return false;
    }
}

bool IsSpace(char32_t cp) {
    return cp == U' ';
}

// May a line break before text[i]?
bool BreakBefore(const std::u32string& t, std::size_t i) {
    if (i == 0) return false;
    const char32_t prev = t[i - 1], cur = t[i];
    // Tested first, so it wins even after a space or an ideograph.
    if (IsClosing(cur)) return false;
    if (IsSpace(prev) && !IsSpace(cur)) return true;
    return IsIdeograph(cur) || IsIdeograph(prev);
}

// Trims, stores and empties the line for reuse. An empty line is stored too, which keeps blank
// lines. Its width still includes trimmed spaces; LayoutText recomputes it.
void FinishLine(TextLayoutResult& out, TextLine& line) {
    while (!line.chars.empty() && IsSpace(line.chars.back())) {
        line.chars.pop_back();
        line.penX.pop_back();
    }
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
    line = TextLine();
}

}  // namespace

TextLayoutResult LayoutText(const std::u32string& raw, int px, bool bold, float maxWidth,
                            float lineSpacing) {
    FontLibrary& fonts = FontLibrary::Get();
    TextLayoutResult out;
    const FontMetrics m = fonts.Metrics(px, bold);
    out.ascender = m.ascender;
    out.descender = m.descender;
    out.lineHeight = m.lineHeight;
    out.lineSpacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1.0f;

    // Normalise: drop control characters other than '\n', map odd spaces to plain ones.
    std::u32string text;
    text.reserve(raw.size());
    for (char32_t cp : raw) {
        if (cp == U'\r') continue;
        // Tabs pass this filter because DisplayCodePoint turns them into spaces.
        if (cp != U'\n' && (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) && cp != U'\t') continue;
        text.push_back(cp == U'\n' ? cp : FontLibrary::DisplayCodePoint(cp));
    }

    const bool wrap = maxWidth > 0 && std::isfinite(maxWidth);
    TextLine line;
    std::size_t lineStart = 0;  // index in text of line.chars[0]; the line mirrors text from it
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (cp == U'\n') {
            FinishLine(out, line);
            lineStart = i + 1;
            continue;
        }
        const float adv = fonts.Advance(cp, px, bold);
        // Spaces never start a new line: they hang at the end of the full one and are trimmed.
        if (wrap && !IsSpace(cp) && !line.chars.empty() && line.width + adv > maxWidth) {
            const std::size_t len = line.chars.size();
            std::size_t cut = 0;
            // Searches backwards, starting with a break just before the new character, which is
            // text[lineStart + len].
            for (std::size_t k = len; k > 0 && cut == 0; --k)
                if (BreakBefore(text, lineStart + k)) cut = k;
            if (cut == 0) cut = len;  // a word wider than the line breaks inside it
            TextLine rest;
            if (cut < len) {
                // With 10 px characters and maxWidth 45, "ab cd" overflows at 'd': cut is 3 and
                // shift 30, so 'c' moves to pen 0 of the next line and "ab " is trimmed to "ab".
                const float shift = line.penX[cut];
                for (std::size_t k = cut; k < len; ++k) {
                    rest.chars.push_back(line.chars[k]);
                    rest.penX.push_back(line.penX[k] - shift);
                }
                rest.width = line.width - shift;
                line.chars.resize(cut);
                line.penX.resize(cut);
            }
            std::size_t nextStart = lineStart + cut;
            // A break after an ideograph can leave spaces at the front of the tail. Dropping them
            // shifts the pens left and advances nextStart, so the line still mirrors text.
            while (!rest.chars.empty() && IsSpace(rest.chars.front())) {
                const float s = rest.penX.size() > 1 ? rest.penX[1] : rest.width;
                rest.chars.erase(rest.chars.begin());
                rest.penX.erase(rest.penX.begin());
                for (float& p : rest.penX) p -= s;
                rest.width -= s;
                ++nextStart;
            }
            FinishLine(out, line);
            line = std::move(rest);
            lineStart = nextStart;
        }
        line.penX.push_back(line.width);
        line.chars.push_back(cp);
        line.width += adv;
    }
    // Runs for empty text as well, so there is at least one line, and a final '\n' adds an empty
    // one.
    FinishLine(out, line);

    // Trailing spaces do not count towards a line's width.
    out.width = 0;
    // Replaces the widths gathered by FinishLine with the last remaining character's pen position
    // plus its advance.
    for (auto& l : out.lines) {
        if (!l.chars.empty()) {
            const std::size_t last = l.chars.size() - 1;
            l.width = l.penX[last] + fonts.Advance(l.chars[last], px, bold);
        } else {
            l.width = 0;
        }
        out.width = std::max(out.width, l.width);
    }
    const float n = float(out.lines.size());
    // The first line takes its full extent and each further one a line step: three lines with
    // ascender 16, descender -4, height 24 and spacing 1 give 20 + 48 = 68.
    out.height = (out.ascender - out.descender) + (n - 1) * out.lineHeight * out.lineSpacing;
    return out;
}

}  // namespace vx
