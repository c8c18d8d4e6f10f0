#pragma once
// Breaks a string into lines for a label: at spaces for Latin words, between any two Chinese
// characters (never before closing punctuation such as ，。！), at '\n', and inside a word only
// when the word alone is wider than the line. Works in raster pixels of one font size; the
// label converts to canvas units.

#include <string>
#include <vector>

namespace vx {

struct TextLine {
    std::u32string chars;     // display code points of the line (no trailing spaces)
    std::vector<float> penX;  // px, the pen position of each char from the line start
    float width = 0;          // px
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float ascender = 0, descender = 0, lineHeight = 0;  // px
    float lineSpacing = 1;
    float width = 0;   // px, widest line
    float height = 0;  // px, from the top of the first line to the bottom of the last
    float BaselineY(std::size_t line) const {  // px below the block top
        return ascender + float(line) * lineHeight * lineSpacing;
    }
};

// maxWidth <= 0: no wrapping.
TextLayoutResult LayoutText(const std::u32string& text, int px, bool bold, float maxWidth,
                            float lineSpacing);

}  // namespace vx
