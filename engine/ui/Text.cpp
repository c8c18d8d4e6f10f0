/*
 * Turns a label's string into glyph quads. The string passes through the optional display filter,
 * is laid out in raster pixels by CurrentLayout, and is scaled back to canvas units with
 * unitsPerPx by the code that draws or measures it. The layout is cached in the label and rebuilt
 * when one of its recorded inputs changes, so drawing, bounds and size queries share one result.
 * The filter and its epoch are shared by all labels; raising the epoch makes cached filter answers
 * stale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/Utf8.h"

namespace vx {

namespace {

struct Raster {
    int px;
    float unitsPerPx;
};

// Glyphs are rasterised at the size they appear on screen; canvas units per raster pixel is
// then the inverse of the canvas scale (unless the size had to be clamped).
Raster RasterFor(float size) {
    // At size 48 and canvas scale 0.5 the glyphs are rasterised at 24 px and each pixel covers 2
    // canvas units. When the size is clamped, unitsPerPx is instead size / px, so the text still
    // takes up the requested size with coarser or finer pixels.
    const float scale = Canvas::ScaleFactor();
    const float wanted = std::isfinite(size) ? std::max(size, 0.0f) * scale : 0.0f;
    const int px =
        std::clamp(int(std::lround(wanted)), FontLibrary::kMinPixels, FontLibrary::kMaxPixels);
    const bool clamped = wanted < 0.5f || wanted > float(FontLibrary::kMaxPixels);
    const float upp = clamped ? std::max(size, 0.0f) / float(px) : 1.0f / scale;
    return {px, upp};
}

// Converts the wrap width from canvas units to raster pixels, the unit of the layout: 300 units at
// 2 units per pixel is 150 px. A width of 0 stands for no wrapping, so a wrapped label with an
// empty rectangle gets a tiny positive width instead.
TextLayoutResult LayoutIn(const std::u32string& text, const Raster& r, bool bold, bool wrap,
                          float width, float spacing) {
    return LayoutText(text, r.px, bold, wrap ? std::max(width, 0.001f) / r.unitsPerPx : 0.0f,
                      spacing);
}

// Column and Row rely on TextAnchor listing its values row by row, three to a row: MiddleRight is
// 5, which gives column 2 and row 1.
int Column(TextAnchor a) {
    return int(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return int(a) / 3;
}  // 0 upper, 1 middle, 2 lower

Text::DisplayFilter g_filter = nullptr;
unsigned g_filterEpoch = 1;  // 0 never matches, so every label asks once

}  // namespace

void Text::SetDisplayFilter(DisplayFilter filter) {
    g_filter = filter;
    ++g_filterEpoch;
}

void Text::RefreshShownTexts() {
    ++g_filterEpoch;
}

// Calls the filter again only when the epoch or the label's own text has changed since the last
// answer. The returned reference points into the label, so it shows later changes and must not
// outlive the label.
const std::string& Text::ShownText() {
    if (!g_filter || !localized) return m_text;
    if (m_shownEpoch != g_filterEpoch || m_shownText != m_text) {
        m_shownText = m_text;
        m_shownEpoch = g_filterEpoch;
        m_shown = g_filter(m_text);
    }
    return m_shown;
}

glm::vec2 Text::Measure(std::string_view utf8, float size, bool isBold, float maxWidth,
                        float spacing) {
    const Raster r = RasterFor(size);
    const TextLayoutResult l =
        LayoutIn(utf8::Decode(utf8), r, isBold, maxWidth > 0.0f, maxWidth, spacing);
    return glm::vec2(l.width, l.height) * r.unitsPerPx;
}

// Returns the cached layout while its inputs are unchanged. The result refers to m_layout, which a
// later call with other inputs overwrites. The rectangle's height and the size limits count only
// under best fit, because otherwise they don't affect how lines break.
const Text::Layout& Text::CurrentLayout(const UiPlacement& placement) {
    const glm::vec2 rect = placement.size;
    const float scale = Canvas::ScaleFactor();
    const std::string& shown = ShownText();
    if (m_keyText == shown && m_keySize == fontSize && m_keyBold == bold && m_keyWrap == wrap &&
        m_keySpacing == lineSpacing && m_keyScale == scale && m_keyBestFit == bestFit &&
        m_keyWidth == rect.x &&
        (!bestFit || (m_keyHeight == rect.y && m_keyMin == minSize && m_keyMax == maxSize)))
        return m_layout;
    m_keyText = shown;
    m_keySize = fontSize;
    m_keyBold = bold;
    m_keyWrap = wrap;
    m_keySpacing = lineSpacing;
    m_keyScale = scale;
    m_keyBestFit = bestFit;
    m_keyWidth = rect.x;
    m_keyHeight = rect.y;
    m_keyMin = minSize;
    m_keyMax = maxSize;

    const std::u32string text = utf8::Decode(shown);
    float size = fontSize;
    if (bestFit) {
        // Largest whole size that fits; the smallest when nothing does.
        int lo = std::max(1, int(std::floor(std::min(minSize, maxSize))));
        // Taking the smaller limit as lo and the larger as hi makes swapped limits work: 40 and 10
        // still search 10 to 40.
        int hi = std::max(lo, int(std::floor(std::max(minSize, maxSize))));
        int best = lo;
        // Binary search, relying on larger sizes not fitting once a smaller one fails. Between 10
        // and 120 it tries 65 first, then goes on in 66 to 120 if that fits, or in 10 to 64 if
        // not.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const Raster r = RasterFor(float(mid));
            const TextLayoutResult l = LayoutIn(text, r, bold, wrap, rect.x, lineSpacing);
            // The 0.01 absorbs float rounding for text that fits exactly. With wrapping on, only
            // the height is tested, since the width was already given to the layout.
            const bool fits = l.height * r.unitsPerPx <= rect.y + 0.01f &&
                              (wrap || l.width * r.unitsPerPx <= rect.x + 0.01f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = float(best);
    }
    m_resolvedSize = size;
    const Raster r = RasterFor(size);
    m_layout.px = r.px;
    m_layout.unitsPerPx = r.unitsPerPx;
    m_layout.result = LayoutIn(text, r, bold, wrap, rect.x, lineSpacing);
    return m_layout;
}

// The x is the rectangle's left edge whatever the column, as callers align horizontally
// themselves. With y up, a rectangle from -50 to 50 and a block 40 high give a top of 50, 20 or
// -10 for the upper, middle and lower rows.
glm::vec2 Text::BlockOrigin(const UiPlacement& placement, const Layout& layout) const {
    const UiRect r = placement.LocalRect();
    const float h = layout.result.height * layout.unitsPerPx;
    float top = r.max.y;
    if (Row(alignment) == 1) top = r.Center().y + h * 0.5f;
    if (Row(alignment) == 2) top = r.min.y + h;
    return {r.min.x, top};
}

void Text::Populate(UiDrawList& list, const UiPlacement& placement, const glm::vec4& drawColor) {
    if (drawColor.a <= 0.0f || ShownText().empty()) return;
    const Layout& layout = CurrentLayout(placement);
    FontLibrary& fonts = FontLibrary::Get();
    if (!fonts.HasFont()) return;
    const float upp = layout.unitsPerPx;
    const UiRect rect = placement.LocalRect();
    const glm::vec2 origin = BlockOrigin(placement, layout);
    const float pageSize = float(fonts.Atlas().PageSize());
    const bool snap = placement.IsTranslationOnly();
    const float scale = Canvas::ScaleFactor();
    const glm::vec2 half(float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f);

    // Puts a line's pen origin on a whole screen pixel, so hinted glyphs stay crisp.
    auto snapped = [&](glm::vec2 local) {
        if (!snap) return local;
        // Canvas space has its origin at the screen centre, so half a screen is added to get real
        // pixel positions; with an odd width that half matters. A pen at pixel 100.3 under scale 2
        // is shifted by -0.15 units. Rotated or scaled labels skip this.
        const glm::vec2 screen = placement.ToCanvas(local) * scale + half;
        const glm::vec2 fixed = glm::round(screen);
        return local + (fixed - screen) / scale;
    };

    // Glyphs are looked up once; each pass (shadow, outline, face) reuses them.
    const float outlinePx = outline ? std::fabs(outlineDistance) / upp : 0.0f;
    // The stroke is made in raster pixels: a distance of 3 at 2 units per pixel is 1.5 px. Below
    // an eighth of a pixel the outline is dropped.
    const bool useOutline = outline && outlinePx >= 0.125f;
    struct Placed {
        const GlyphInfo* face;
        const GlyphInfo* stroke;
        glm::vec2 pen;  // local, on a whole pixel when the placement allows
        float penX;     // px from the pen origin of the line
    };
    // The entries keep pointers to glyph records while further glyphs are looked up, so the font
    // library must not move those records during this loop.
    std::vector<Placed> placed;
    const auto& lines = layout.result.lines;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        const float lineW = line.width * upp;
        float x = rect.min.x;
        if (Column(alignment) == 1) x = rect.Center().x - lineW * 0.5f;
        if (Column(alignment) == 2) x = rect.max.x - lineW;
        const glm::vec2 pen0 = snapped({x, origin.y - layout.result.BaselineY(li) * upp});
        for (std::size_t ci = 0; ci < line.chars.size(); ++ci) {
            const GlyphInfo& g = fonts.Glyph(line.chars[ci], layout.px, bold);
            if (!g.hasBitmap) continue;
            const GlyphInfo* stroke =
                useOutline ? &fonts.OutlineGlyph(line.chars[ci], layout.px, bold, outlinePx)
                           : nullptr;
            // Pen offsets are rounded to whole pixels so that, from a snapped line origin, each
            // glyph also lands on the pixel grid.
            placed.push_back({&g, stroke, pen0, std::round(line.penX[ci])});
        }
    }

    UiQuadShape shape;
    UiTexture tex;
    tex.mode = UiTexMode::Alpha;
    auto emit = [&](const GlyphInfo& g, const Placed& p, glm::vec2 offset, const glm::vec4& c) {
        if (!g.hasBitmap) return;
        // Bearings are pixel distances from the pen: a pen offset of 30 and a bearing of 1 at 2
        // units per pixel put the left edge 62 units from the line's origin.
        const float gx = p.pen.x + offset.x + (p.penX + float(g.bearingX)) * upp;
        const float top = p.pen.y + offset.y + float(g.bearingY) * upp;
        const UiRect q{{gx, top - float(g.height) * upp}, {gx + float(g.width) * upp, top}};
        const float u0 = float(g.atlasX) / pageSize;
        const float u1 = float(g.atlasX + g.width) / pageSize;
        const float vTop = float(g.atlasY) / pageSize;
        const float vBottom = float(g.atlasY + g.height) / pageSize;
        tex.glyphPage = g.page;
        shape.halfSize = q.Size() * 0.5f;
        // In the atlas v grows downward from the glyph's top row while local y grows upward, so
        // the quad's lower edge takes vBottom.
        list.AddRect(placement, q, UiRect{{u0, vBottom}, {u1, vTop}}, shape, c, tex);
    };
    // Shadow and outline keep their own colours and take only the label's alpha: an outline alpha
    // of 0.8 on a half-faded label draws at 0.4.
    const glm::vec4 fade(1, 1, 1, drawColor.a);
    // Each pass covers the whole text before the next begins, so a glyph's outline cannot cover
    // its neighbour's face. With an outline on, the shadow uses the stroke glyph to match the
    // wider silhouette.
    if (shadow && shadowColor.a > 0.0f)
        for (const Placed& p : placed)
            emit(p.stroke ? *p.stroke : *p.face, p, shadowOffset, shadowColor * fade);
    if (useOutline && outlineColor.a > 0.0f)
        for (const Placed& p : placed) emit(*p.stroke, p, glm::vec2(0.0f), outlineColor * fade);
    for (const Placed& p : placed) emit(*p.face, p, glm::vec2(0.0f), drawColor);
}

// The block of laid-out lines in local units: placed by the alignment, the widest bounds them all.
UiRect Text::LinesBox(const UiPlacement& placement, const Layout& l) const {
    const UiRect rect = placement.LocalRect();
    const glm::vec2 origin = BlockOrigin(placement, l);
    const float w = l.result.width * l.unitsPerPx, h = l.result.height * l.unitsPerPx;
    float x0 = rect.min.x;
    if (Column(alignment) == 1) x0 = rect.Center().x - w * 0.5f;
    if (Column(alignment) == 2) x0 = rect.max.x - w;
    return UiRect{{x0, origin.y - h}, {x0 + w, origin.y}};
}

UiRect Text::DrawBounds(const UiPlacement& placement) {
    const Layout& l = CurrentLayout(placement);
    const UiRect rect = placement.LocalRect();
    const UiRect lines = LinesBox(placement, l);
    const float x0 = lines.min.x, w = lines.Size().x, h = lines.Size().y;
    const glm::vec2 origin{x0, lines.max.y};
    // For 48-unit text this is 12 units; an outline of 3 and a shadow offset of (3, -4) bring the
    // padding to 19.
    float pad = float(l.px) * l.unitsPerPx * 0.25f;  // glyphs reach a little past their advance
    if (outline) pad += std::fabs(outlineDistance);
    if (shadow) pad += std::max(std::fabs(shadowOffset.x), std::fabs(shadowOffset.y));
    UiRect local{{std::min(x0, rect.min.x) - pad, std::min(origin.y - h, rect.min.y) - pad},
                 {std::max(x0 + w, rect.max.x) + pad, std::max(origin.y, rect.max.y) + pad}};
    UiPlacement box = placement;
    box.size = local.Size();
    // Picks the pivot for which LocalRect() gives back the local box: a minimum of -60 and a size
    // of 200 give 0.3, and -0.3 * 200 is -60 again. CanvasBounds can then apply the label's own
    // rotation and scale.
    box.pivot = -local.min / glm::max(local.Size(), glm::vec2(1e-6f));
    return box.CanvasBounds();
}

UiRect Text::TextBounds(const UiPlacement& placement) {
    const UiRect local = LinesBox(placement, CurrentLayout(placement));
    UiPlacement box = placement;
    box.size = glm::max(local.Size(), glm::vec2(1e-6f));
    box.pivot = -local.min / box.size;
    return box.CanvasBounds();
}

glm::vec2 Text::TextSize() {
    const Layout& l = CurrentLayout(Placement());
    return glm::vec2(l.result.width, l.result.height) * l.unitsPerPx;
}

// Under best fit the size comes from the current rectangle, so the result changes with it even
// though the text is measured unwrapped.
glm::vec2 Text::PreferredSize() {
    return Measure(ShownText(), ResolvedFontSize(), bold, 0.0f, lineSpacing);
}

float Text::ResolvedFontSize() {
    // Called for its side effect: it brings m_resolvedSize up to date.
    CurrentLayout(Placement());
    return m_resolvedSize;
}

glm::vec2 Text::EndOfText() {
    const UiPlacement p = Placement();
    const Layout& l = CurrentLayout(p);
    const UiRect rect = p.LocalRect();
    const glm::vec2 origin = BlockOrigin(p, l);
    const float upp = l.unitsPerPx;
    const std::size_t last = l.result.lines.empty() ? 0 : l.result.lines.size() - 1;
    const float lineW = l.result.lines.empty() ? 0.0f : l.result.lines[last].width * upp;
    float x = rect.min.x + lineW;
    if (Column(alignment) == 1) x = rect.Center().x + lineW * 0.5f;
    if (Column(alignment) == 2) x = rect.max.x;
    // Midway between the last line's ascender and descender, both measured upward from the
    // baseline: 40 and -10 px put the point 15 px above it.
    const float mid =
        origin.y -
        (l.result.BaselineY(last) - (l.result.ascender + l.result.descender) * 0.5f) * upp;
    return {x, mid};
}

}  // namespace vx
