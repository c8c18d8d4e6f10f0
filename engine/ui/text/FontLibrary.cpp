/*
 * Supplies glyph widths, line metrics and atlas bitmaps to text layout and drawing. A request is
 * clamped and normalised into a key and looked up in a cache; on a miss a face is chosen, the
 * glyph is loaded through FreeType, and the result is stored, failures included. Faces are opened
 * lazily by the first request that needs one. The caches, the atlas and the faces belong together:
 * the keys do not name a face, so changing faces means clearing everything through Reset.
 */
#include "engine/ui/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_SYNTHESIS_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

#include "engine/platform/Log.h"

namespace vx {

namespace {

// Compared by path and index, since one collection file can hold several faces; equality keeps the
// same face from being opened twice.
struct FontFile {
    std::string path;
    int index = 0;
    bool operator==(const FontFile& o) const { return path == o.path && index == o.index; }
};

// Asks fontconfig for the best sans-serif face for a language (none: any language).
std::optional<FontFile> MatchFont(const char* lang, bool bold) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must run before the match: they apply the user's configuration and fill
    // in defaults that FcFontMatch relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> out;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        // Copies the path, because file points into match, which is destroyed next.
        out = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return out;
}

// Characters estimated at a full em when no face can measure them.
bool WideCodePoint(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Packs the code point into bits 0 to 20, the size from bit 21 and bold into bit 40; sizes up to
// 256 fit well below bit 40. 'A' at 16 px, regular, gives 65 + 16 * 2^21 = 33554497. Bits from 41
// up are left for OutlineGlyph's radius.
std::uint64_t Key(char32_t cp, int px, bool bold) {
    return std::uint64_t(cp & 0x1FFFFF) | (std::uint64_t(px) << 21) | (std::uint64_t(bold) << 40);
}

constexpr char32_t kChineseProbe = 0x70B9;  // 点, in every Simplified Chinese face

// FreeType's read of a font file: `count` bytes at `offset` (a count of 0 only asks whether
// the offset is inside the file).
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
    // Here 0 means success, unlike a real read, where the result is the number of bytes.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    unsigned long done = 0;
    while (done < count) {
        // May deliver fewer bytes than asked, hence the loop. The explicit offset means there is
        // no file position to keep in step with FreeType's.
        const ssize_t n = pread(int(stream->descriptor.value), buffer + done, count - done,
                                off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // End of file or a real error: the short count tells FreeType that the read failed.
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

}  // namespace

// One open font with its file. FreeType keeps a pointer to the stream member, so a Face must stay
// at one address while open; it is held by unique_ptr and never moved itself.
struct FontLibrary::Face {
    FT_Face face = nullptr;
    // The file is read as FreeType asks for its parts, not mapped: a mapped font of 20 MB of
    // Chinese glyphs stays resident in large runs around every part touched (several MB).
    FT_StreamRec stream{};
    int fd = -1;
    std::string path;
    int index = 0;
    // 0 means no size set yet; requested sizes are at least 1, so the first SetPixels reaches
    // FreeType.
    int currentPx = 0;
    ~Face() {
        // The face goes before the descriptor, since its stream reads through it. The stream has
        // no close callback, so closing the file is left to this destructor.
        if (face) FT_Done_Face(face);
        if (fd >= 0) close(fd);
    }
    bool SetPixels(int px) {
        if (currentPx == px) return true;
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)) != 0) return false;
        currentPx = px;
        return true;
    }
    // Returns 0 when the face has no glyph for the character.
    unsigned Index(char32_t cp) const { return FT_Get_Char_Index(face, FT_ULong(cp)); }
};

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

void FontLibrary::PrepareSystemFonts() {
    FcInit();
}

FontLibrary::FontLibrary() : m_atlas(1024) {}

FontLibrary::~FontLibrary() {
    // Faces and stroker belong to the FreeType library and must be released before it.
    m_regular.reset();
    m_bold.reset();
    m_fallback.reset();
    if (m_stroker) FT_Stroker_Done(static_cast<FT_Stroker>(m_stroker));
    if (m_ft) FT_Done_FreeType(static_cast<FT_Library>(m_ft));
}

// Applied before a cache key is made, so all these spaces share the plain space's entry and width.
char32_t FontLibrary::DisplayCodePoint(char32_t cp) {
    switch (cp) {
        case 0x00A0:  // no-break space
        case 0x2007:  // figure space
        case 0x2009:  // thin space
        case 0x202F:  // narrow no-break space (ICU's group separator in some locales)
        case U'\t':
            return U' ';
        default:
            return cp;
    }
}

// Opens one face into out, which is left untouched on failure. FreeType is started by the first
// call; if that fails, m_ft stays null and the next call tries again.
bool FontLibrary::OpenFace(const std::string& path, int index, bool, std::unique_ptr<Face>& out) {
    if (!m_ft) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("Text: FreeType could not start; labels are measured but not drawn");
            return false;
        }
        m_ft = lib;
    }
    // Owned from the start, so each early return below also closes the file and any opened face.
    auto face = std::make_unique<Face>();
    face->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    FT_Open_Args args{};
    if (face->fd >= 0 && fstat(face->fd, &info) == 0) {
        face->stream.size = static_cast<unsigned long>(info.st_size);
        face->stream.descriptor.value = face->fd;
        face->stream.read = ReadFont;
        args.flags = FT_OPEN_STREAM;
        args.stream = &face->stream;
    }
    // A null stream means the file could not be opened or its size read.
    if (!args.stream ||
        FT_Open_Face(static_cast<FT_Library>(m_ft), &args, FT_Long(index), &face->face) != 0) {
        face->face = nullptr;
        Log::Warning("Text: cannot open font " + path + "#" + std::to_string(index));
        return false;
    }
    // Bitmap-only fonts come in fixed sizes, while any pixel size may be asked for here.
    if (!FT_IS_SCALABLE(face->face)) {
        Log::Warning("Text: font " + path + " is not scalable; ignored");
        return false;
    }
    face->path = path;
    face->index = index;
    out = std::move(face);
    return true;
}

void FontLibrary::LoadSystemFonts() {
    const std::optional<FontFile> zh = MatchFont("zh-cn", false);
    if (zh) OpenFace(zh->path, zh->index, false, m_regular);
    // Fontconfig returns its nearest match even when no font covers the language, so the face is
    // probed for a real Chinese glyph.
    if (!m_regular || !m_regular->Index(kChineseProbe)) {
        // Any face at all keeps Latin text and numbers readable.
        const std::optional<FontFile> any = MatchFont(nullptr, false);
        // A face that opened but failed the probe is kept; another is sought only when there is
        // none.
        if (!m_regular && any) OpenFace(any->path, any->index, false, m_regular);
        Log::Warning(m_regular ? "Text: no font with Chinese glyphs found; using " +
                                     m_regular->path + " (install fonts-noto-cjk)"
                               : "Text: no font found; labels are measured but not drawn");
    }
    if (!m_regular) return;
    // When the bold match is the regular face itself, m_bold stays null and bold is synthesised
    // from the regular outlines.
    if (const std::optional<FontFile> b = MatchFont("zh-cn", true);
        b && !(*b == FontFile{m_regular->path, m_regular->index})) {
        std::unique_ptr<Face> bold;
        // A bold face without Chinese is discarded: FaceFor would otherwise prefer it over the
        // regular face for bold text and miss those characters.
        if (OpenFace(b->path, b->index, false, bold) && bold->Index(kChineseProbe))
            m_bold = std::move(bold);
    }
    if (const std::optional<FontFile> latin = MatchFont("en", false);
        latin && !(*latin == FontFile{m_regular->path, m_regular->index}))
        OpenFace(latin->path, latin->index, false, m_fallback);
    Log::Info("Text: font " + Description());
}

void FontLibrary::EnsureLoaded() {
    if (m_loaded) return;
    // Set before loading, because LoadSystemFonts calls Description, which calls back into here.
    // It also means a failed search is not repeated until Reset.
    m_loaded = true;
    LoadSystemFonts();
}

bool FontLibrary::HasFont() {
    EnsureLoaded();
    return m_regular != nullptr;
}

std::string FontLibrary::Description() {
    EnsureLoaded();
    if (!m_regular) return "(none)";
    std::string d = m_regular->path + "#" + std::to_string(m_regular->index);
    d += m_bold ? ", bold " + m_bold->path + "#" + std::to_string(m_bold->index)
                : ", bold synthesised";
    if (m_fallback) d += ", fallback " + m_fallback->path + "#" + std::to_string(m_fallback->index);
    return d;
}

bool FontLibrary::UseFontFile(const std::string& path, int faceIndex) {
    Reset();
    // Stops EnsureLoaded from looking up system fonts over this choice. No bold or fallback face
    // is set, so bold is synthesised and characters missing from the file get estimated widths.
    m_loaded = true;
    if (!OpenFace(path, faceIndex, false, m_regular)) {
        m_regular.reset();
        return false;
    }
    return true;
}

// Invalidates references returned earlier by Glyph and OutlineGlyph, and their atlas positions.
// The FreeType library and the stroker are kept for the next face.
void FontLibrary::Reset() {
    m_regular.reset();
    m_bold.reset();
    m_fallback.reset();
    m_glyphs.clear();
    m_advances.clear();
    m_metrics.clear();
    m_atlas.Clear();
    m_loaded = false;
}

bool FontLibrary::Covers(char32_t cp) {
    unsigned gi = 0;
    return FaceFor(DisplayCodePoint(cp), false, gi) != nullptr;
}

FontLibrary::Face* FontLibrary::FaceFor(char32_t cp, bool bold, unsigned& gi) {
    EnsureLoaded();
    Face* primary = bold && m_bold ? m_bold.get() : m_regular.get();
    // Glyph index 0 is the font's missing-glyph box, so it counts as not found and the fallback
    // gets its turn.
    if (primary && (gi = primary->Index(cp)) != 0) return primary;
    if (m_fallback && (gi = m_fallback->Index(cp)) != 0) return m_fallback.get();
    gi = 0;
    return nullptr;
}

FontMetrics FontLibrary::Metrics(int px, bool bold) {
    px = std::clamp(px, kMinPixels, kMaxPixels);
    const std::uint64_t key = Key(0, px, bold);
    if (auto it = m_metrics.find(key); it != m_metrics.end()) return it->second;
    EnsureLoaded();
    // Estimates for when no face is usable: at 20 px, 16 up, 4 down and 24 between baselines.
    FontMetrics m{0.8f * float(px), -0.2f * float(px), 1.2f * float(px)};
    Face* f = bold && m_bold ? m_bold.get() : m_regular.get();
    if (f && f->SetPixels(px)) {
        const FT_Size_Metrics& sm = f->face->size->metrics;
        // FreeType gives these in 1/64 px: 960 becomes 15 px.
        m.ascender = float(sm.ascender) / 64.0f;
        m.descender = float(sm.descender) / 64.0f;
        // Some fonts state a line height smaller than their own extent; taking the larger keeps
        // lines from overlapping.
        m.lineHeight = std::max(float(sm.height) / 64.0f, m.ascender - m.descender);
    }
    m_metrics.emplace(key, m);
    return m;
}

namespace {

// Accepts 8-bit grey bitmaps only. On false, out keeps hasBitmap false, so a glyph the atlas
// refuses still has its advance but is not drawn.
bool CopyToAtlas(GlyphAtlas& atlas, const FT_Bitmap& bm, int left, int top, GlyphInfo& out) {
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return false;
    // A negative pitch stores the bottom row first; start from the top row either way.
    const std::uint8_t* first =
        bm.pitch >= 0 ? bm.buffer : bm.buffer - std::ptrdiff_t(bm.pitch) * (int(bm.rows) - 1);
    const auto slot = atlas.Insert(int(bm.width), int(bm.rows), first, bm.pitch);
    if (!slot) return false;
    out.hasBitmap = true;
    out.page = slot->page;
    out.atlasX = slot->x;
    out.atlasY = slot->y;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.bearingX = left;
    out.bearingY = top;
    return true;
}

}  // namespace

// Fills out with the advance and, if wanted, a filled or stroked bitmap. False means that the size
// or glyph could not be loaded and the caller must estimate the advance. Any later failure still
// returns true, with no bitmap.
bool FontLibrary::Render(Face& f, unsigned gi, int px, bool embolden, bool wantBitmap,
                         long strokeRadius26, GlyphInfo& out) {
    if (!f.SetPixels(px)) return false;
    // A stroke needs a contour, so embedded bitmaps are refused for it.
    const FT_Int32 flags = FT_LOAD_TARGET_LIGHT | (strokeRadius26 > 0 ? FT_LOAD_NO_BITMAP : 0);
    if (FT_Load_Glyph(f.face, gi, flags) != 0) return false;
    FT_GlyphSlot slot = f.face->glyph;
    // Must precede reading the advance, which emboldening can widen.
    if (embolden) FT_GlyphSlot_Embolden(slot);
    out.advance = float(slot->advance.x) / 64.0f;
    if (!wantBitmap) return true;
    if (strokeRadius26 <= 0) {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
            CopyToAtlas(m_atlas, slot->bitmap, slot->bitmap_left, slot->bitmap_top, out);
        return true;
    }
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    // Made on the first outline and reused; if that fails, the glyph simply has no outline.
    if (!m_stroker) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(static_cast<FT_Library>(m_ft), &stroker) != 0) return true;
        m_stroker = stroker;
    }
    auto* stroker = static_cast<FT_Stroker>(m_stroker);
    FT_Stroker_Set(stroker, strokeRadius26, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0) return true;
    // Both calls replace glyph and free the old one on success, and leave it alone on failure, so
    // the single FT_Done_Glyph below is right either way.
    if (FT_Glyph_Stroke(&glyph, stroker, 1) == 0 &&
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        CopyToAtlas(m_atlas, bitmap->bitmap, bitmap->left, bitmap->top, out);
    }
    FT_Done_Glyph(glyph);
    return true;
}

float FontLibrary::Advance(char32_t cp, int px, bool bold) {
    px = std::clamp(px, kMinPixels, kMaxPixels);
    cp = DisplayCodePoint(cp);
    const std::uint64_t key = Key(cp, px, bold);
    // A glyph already rasterised knows its advance, which saves loading it again.
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.advance;
    if (auto it = m_advances.find(key); it != m_advances.end()) return it->second;
    unsigned gi = 0;
    Face* f = FaceFor(cp, bold, gi);
    GlyphInfo info;
    // Asks for no bitmap, so measuring text does not fill the atlas. Emboldening is requested only
    // when bold text is not coming from the real bold face.
    if (!f || !Render(*f, gi, px, bold && f != m_bold.get(), false, 0, info))
        info.advance = cp == U' '          ? 0.3f * float(px)
                       : WideCodePoint(cp) ? float(px)
                                           : 0.55f * float(px);
    m_advances.emplace(key, info.advance);
    return info.advance;
}

const GlyphInfo& FontLibrary::Glyph(char32_t cp, int px, bool bold) {
    px = std::clamp(px, kMinPixels, kMaxPixels);
    cp = DisplayCodePoint(cp);
    const std::uint64_t key = Key(cp, px, bold);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    GlyphInfo info;
    unsigned gi = 0;
    Face* f = FaceFor(cp, bold, gi);
    if (!f || !Render(*f, gi, px, bold && f != m_bold.get(), cp != U' ', 0, info))
        info.advance = Advance(cp, px, bold);
    // The reference survives later insertions, as unordered_map does not move its elements when it
    // grows; Reset ends its life.
    return m_glyphs.emplace(key, info).first->second;
}

const GlyphInfo& FontLibrary::OutlineGlyph(char32_t cp, int px, bool bold, float radiusPx) {
    px = std::clamp(px, kMinPixels, kMaxPixels);
    cp = DisplayCodePoint(cp);
    // Rounded to quarter pixels so that near-equal radii share an entry, and held to 0.25..16 px;
    // a non-finite radius becomes 0.25.
    const long quarters =
        std::isfinite(radiusPx) ? std::clamp(std::lround(radiusPx * 4.0f), 1L, 64L) : 1L;
    // Quarters is at least 1, so an outline key never equals a plain glyph's key in the shared
    // map.
    const std::uint64_t key = Key(cp, px, bold) | (std::uint64_t(quarters) << 41);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    GlyphInfo info;
    unsigned gi = 0;
    Face* f = FaceFor(cp, bold, gi);
    // Quarters to 1/64 px: a radius of 1.5 is 6 quarters, then 96.
    if (!f || !Render(*f, gi, px, bold && f != m_bold.get(), cp != U' ', quarters * 16, info))
        info.advance = Advance(cp, px, bold);
    return m_glyphs.emplace(key, info).first->second;
}

}  // namespace vx
