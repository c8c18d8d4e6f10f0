#pragma once
// The interface font: found through fontconfig (a face that covers Simplified Chinese), opened
// with FreeType, and rasterised glyph by glyph into the glyph atlas on first use.
//
// A missing or unreadable font never stops the game: with no CJK face it falls back to any face
// fontconfig offers (with a warning), and with no face at all it measures text with fixed
// estimates and draws nothing. Characters the main face lacks are looked up in a second, plain
// Latin face. U+202F and U+00A0 (the narrow and normal no-break spaces that number formatting
// produces) are drawn as spaces.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace vx {

struct FontMetrics {
    float ascender = 0;    // px above the baseline
    float descender = 0;   // px below the baseline (negative)
    float lineHeight = 0;  // px from one baseline to the next
};

struct GlyphInfo {
    float advance = 0;       // px
    bool hasBitmap = false;  // false for spaces and missing glyphs
    int page = 0;
    int atlasX = 0, atlasY = 0;  // top-left texel in the page
    int width = 0, height = 0;   // px
    int bearingX = 0;            // px from the pen to the bitmap's left edge
    int bearingY = 0;            // px from the baseline up to the bitmap's top edge
};

class FontLibrary {
  public:
    static constexpr int kMinPixels = 1;
    static constexpr int kMaxPixels = 256;

    static FontLibrary& Get();
    // Reads the system's font configuration, the slow part of the first look-up, on the calling
    // thread (a warm-up thread): safe beside the library's use on another thread, as the
    // configuration library guards its own set-up.
    static void PrepareSystemFonts();
    ~FontLibrary();

    // Loads the system font on first use; later calls return at once.
    void EnsureLoaded();
    bool HasFont();
    // "file#index" of the faces in use, for the log and tests.
    std::string Description();
    // Whether some loaded face has a glyph for the character.
    bool Covers(char32_t cp);

    FontMetrics Metrics(int px, bool bold);
    float Advance(char32_t cp, int px, bool bold);
    // Rasterises into the atlas on first use.
    const GlyphInfo& Glyph(char32_t cp, int px, bool bold);
    // The glyph's contour stroked radiusPx wide on both sides (quarter pixels): drawn under the
    // glyph it makes an outline in a single extra quad. Empty bitmap when it cannot be made.
    const GlyphInfo& OutlineGlyph(char32_t cp, int px, bool bold, float radiusPx);

    GlyphAtlas& Atlas() { return m_atlas; }

    // Replaces the faces with one file (tests, or a font the game ships). Returns false and keeps
    // measuring with estimates if it cannot be opened.
    bool UseFontFile(const std::string& path, int faceIndex);
    // Forgets faces and glyphs; the next use looks the system font up again.
    void Reset();

    static char32_t DisplayCodePoint(char32_t cp);

  private:
    FontLibrary();
    struct Face;
    Face* FaceFor(char32_t cp, bool bold, unsigned& glyphIndex);
    bool Render(Face& face, unsigned glyphIndex, int px, bool bold, bool wantBitmap,
                long strokeRadius26, GlyphInfo& out);
    bool OpenFace(const std::string& path, int index, bool syntheticBold,
                  std::unique_ptr<Face>& out);
    void LoadSystemFonts();

    void* m_ft = nullptr;       // FT_Library
    void* m_stroker = nullptr;  // FT_Stroker
    bool m_loaded = false;
    std::unique_ptr<Face> m_regular, m_bold, m_fallback;
    std::unordered_map<std::uint64_t, GlyphInfo> m_glyphs;
    std::unordered_map<std::uint64_t, float> m_advances;
    std::unordered_map<std::uint64_t, FontMetrics> m_metrics;
    GlyphAtlas m_atlas;
};

}  // namespace vx
