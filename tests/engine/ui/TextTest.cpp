/*
 * Tests text from bytes to glyph quads: UTF-8 decoding, font coverage, measuring, line breaking,
 * fitting to a rectangle and packing glyphs into atlas pages. Most tests call the static or free
 * functions directly; those for best fit and a missing font need a Text component on a canvas.
 * Sizes given to Measure are canvas units, while LayoutText is given pixels. The font library is
 * shared by all tests, so the one that removes the font has to restore it.
 */
#include <set>

#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/text/Utf8.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

using TextTest = UiTest;

TEST_F(TextTest, SystemFontCoversTheChineseInterface) {
    FontLibrary& fonts = FontLibrary::Get();
    // Stops here without a font, instead of failing once for each character below.
    ASSERT_TRUE(fonts.HasFont()) << "no font at all (install fonts-noto-cjk)";
    for (char32_t cp : utf8::Decode("点击开始游戏没有足够的金币疯狂完美真棒好极了0123456789.K+/"))
        EXPECT_TRUE(fonts.Covers(cp))
            << "U+" << std::hex << unsigned(cp) << " in " << fonts.Description();
}

TEST_F(TextTest, MeasureGrowsWithLengthAndWrapsIntoLines) {
    float previous = 0;
    for (const char* s : {"1", "12", "1.23K", "总得分 1589", "总得分 1589 最好 1680"}) {
        // Each string only has to be wider than the one before it, so no exact width of a
        // particular font is assumed.
        const float w = Text::Measure(s, 48).x;
        EXPECT_GT(w, previous) << s;
        previous = w;
    }
    EXPECT_GT(Text::Measure("WWW", 48).x, Text::Measure("WWW", 24).x);
    EXPECT_GT(Text::Measure("88", 48, true).x, 0.0f);

    const std::string words = "the quick brown fox jumps over the lazy dog";
    const glm::vec2 line = Text::Measure(words, 40);
    // At a third of the full width the words need three lines or more, as a line can at best be
    // filled completely.
    const glm::vec2 wrapped = Text::Measure(words, 40, false, line.x / 3);
    EXPECT_LE(wrapped.x, line.x / 3 + 0.5f);
    EXPECT_GT(wrapped.y, line.y * 2.5f);  // at least three lines
    // Chinese wraps between characters, without spaces.
    const glm::vec2 zh = Text::Measure("没有足够的金币没有足够的金币", 40);
    // Half the width plus one unit holds about seven of the fourteen characters, so a second line
    // is needed.
    EXPECT_GT(Text::Measure("没有足够的金币没有足够的金币", 40, false, zh.x / 2 + 1).y,
              zh.y * 1.5f);
    // Explicit line breaks and empty text.
    EXPECT_GT(Text::Measure("a\nb", 40).y, Text::Measure("ab", 40).y * 1.5f);
    EXPECT_EQ(Text::Measure("", 40).x, 0.0f);
}

TEST_F(TextTest, ClosingPunctuationNeverStartsALine) {
    // Break the line right before the comma: the comma must stay with the character before it.
    const float two = Text::Measure("好极", 40).x;
    // The width given below fits the first two characters with half a pixel to spare, so a plain
    // break would put the comma at the start of line two.
    const std::u32string text = U"好极，了";
    // 40 units are 20 px on this screen.
    const TextLayoutResult l = LayoutText(text, 20, false, (two + 1) * 0.5f, 1);
    // With a single line the loop below would pass without testing a break.
    ASSERT_GE(l.lines.size(), 2u);
    for (const TextLine& line : l.lines) EXPECT_NE(line.chars.front(), U'，');
}

TEST_F(TextTest, BestFitShrinksLongTextIntoItsRect) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* rt = RectTransform::Create("Label", &canvas->transform());
    rt->SetFixed({0.5f, 0.5f}, {300, 80});
    Text* label = rt->gameObject().AddComponent<Text>();
    label->bestFit = true;
    // Without wrapping, a smaller font is the only way to fit the width.
    label->wrap = false;
    label->minSize = 10;
    label->maxSize = 72;
    label->SetText("1");
    const float shortSize = label->ResolvedFontSize();
    label->SetText("1,234,567,890.12");
    const float longSize = label->ResolvedFontSize();
    EXPECT_LT(longSize, shortSize);
    // The spare half unit allows for rounding in the measured size.
    EXPECT_LE(label->TextSize().x, 300.5f);
    EXPECT_LE(label->TextSize().y, 80.5f);
    label->SetText(std::string(500, 'W'));  // cannot fit: the smallest size, no hang
    EXPECT_EQ(label->ResolvedFontSize(), 10.0f);
}

TEST_F(TextTest, MalformedUtf8DecodesToReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // The number of replacement characters is part of the contract: the truncated sequence gives
    // one for each of its two bytes, while the overlong, surrogate and out of range sequences give
    // one for the whole sequence.
    const Case cases[] = {
        {"ok", U"ok"},
        {"\xE7\x82\xB9", U"点"},
        {"\xE7\x82", U"\uFFFD\uFFFD"},    // truncated
        {"\x80x", U"\uFFFDx"},            // stray continuation byte
        {"\xC0\xAF", U"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::Decode(c.bytes), c.decoded) << c.bytes;
        EXPECT_GE(Text::Measure(c.bytes, 40).x, 0.0f);
    }
    std::string s = "a点";
    // Removes the whole last character, here three bytes, and not just one byte.
    utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // \x7f escape. Tab, DEL and the two-byte control U+0085 are all dropped.
    EXPECT_EQ(utf8::Sanitize("a\x01\tb\x7f"
                             "c\xC2\x85"),
              "abc");
}

TEST_F(TextTest, FullAtlasPagesOpenNewPagesWithoutOverlap) {
    GlyphAtlas atlas(64);
    // Shared by all glyphs at 20 bytes a row; the sizes below stay within 8 to 20 by 6 to 20, so
    // the reads stay inside it.
    std::vector<std::uint8_t> ink(20 * 20, 255);
    struct Placed {
        GlyphAtlas::Slot slot;
        int w, h;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 40; ++i) {
        const int w = 8 + i % 13, h = 6 + (i * 7) % 15;
        auto slot = atlas.Insert(w, h, ink.data(), 20);
        ASSERT_TRUE(slot);
        placed.push_back({*slot, w, h});
    }
    // The first 23 glyphs alone add up to 4105 px, more than the 64 × 64 = 4096 of one page.
    EXPECT_GT(atlas.PageCount(), 1);
    for (std::size_t a = 0; a < placed.size(); ++a) {
        const Placed& p = placed[a];
        EXPECT_LE(p.slot.x + p.w, 64);
        EXPECT_LE(p.slot.y + p.h, 64);
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            const Placed& q = placed[b];
            if (p.slot.page != q.slot.page) continue;
            // Two rectangles are apart if one ends before the other starts on either axis;
            // touching edges are allowed.
            const bool apart = p.slot.x + p.w <= q.slot.x || q.slot.x + q.w <= p.slot.x ||
                               p.slot.y + p.h <= q.slot.y || q.slot.y + q.h <= p.slot.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
    EXPECT_FALSE(atlas.Insert(100, 10, ink.data(), 20));  // never fits a page
}

TEST_F(TextTest, MissingFontStillMeasuresAndDrawsNothing) {
    FontLibrary& fonts = FontLibrary::Get();
    // A font that fails to load leaves the library with none, rather than keeping the one it had.
    EXPECT_FALSE(fonts.UseFontFile("/nonexistent/font.ttf", 0));
    EXPECT_FALSE(fonts.HasFont());
    // Widths still grow with the number of characters, so layout goes on working without a font.
    EXPECT_GT(Text::Measure("点击开始游戏", 48).x, Text::Measure("点击", 48).x);
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* rt = RectTransform::Create("Label", &canvas->transform());
    Text* label = rt->gameObject().AddComponent<Text>();
    label->SetText("点击开始游戏");
    UiDrawList list;
    // Fills the list directly, so the quads can be counted without a renderer or GL.
    label->Populate(list, label->Placement(), glm::vec4(1));
    EXPECT_EQ(list.QuadCount(), 0);
    // The checks above are EXPECT and not ASSERT, so this line is reached even when one of them
    // fails.
    fonts.Reset();  // back to the system font for the other tests
    EXPECT_TRUE(fonts.HasFont());
}

}  // namespace
}  // namespace vx::uitest
