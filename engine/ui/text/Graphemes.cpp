/*
 * Finds character boundaries as byte offsets, and counts, cuts or shortens text by indexing into
 * them. ICU works in UTF-16, so its offsets are translated back to UTF-8 bytes.
 */
#include "engine/ui/text/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace vx::graphemes {

namespace {

// Byte offsets in `utf8` where each user-perceived character starts, plus the end.
std::vector<std::size_t> Boundaries(std::string_view utf8) {
    std::vector<std::size_t> out{0};
    if (utf8.empty()) return out;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    // One iterator per thread, created once: setText changes its state, so threads could not share
    // it.
    thread_local std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (!it || U_FAILURE(status)) {
        // No break data: fall back to code points.
        for (std::size_t i = 1; i < utf8.size(); ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) out.push_back(i);
        out.push_back(utf8.size());
        return out;
    }
    it->setText(text);
    // Map UTF-16 offsets back to UTF-8 byte offsets by walking both.
    std::size_t byte = 0;
    std::int32_t unit = 0;
    for (std::int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
        // For 'e' plus a combining accent, b is 2 units and byte ends at 1 + 2 = 3.
        while (unit < b && byte < utf8.size()) {
            const UChar32 cp = text.char32At(unit);
            unit += U16_LENGTH(cp);
            byte += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        }
        out.push_back(byte);
    }
    return out;
}

}  // namespace

std::size_t Count(std::string_view utf8) {
    // The list holds at least the 0, so empty text gives 0.
    return Boundaries(utf8).size() - 1;
}

std::string Truncate(std::string_view utf8, std::size_t count) {
    const std::vector<std::size_t> b = Boundaries(utf8);
    // Three characters have four boundaries: a count of 3 returns everything, 2 cuts at b[2].
    if (count + 1 >= b.size()) return std::string(utf8);
    return std::string(utf8.substr(0, b[count]));
}

void PopBack(std::string& utf8) {
    const std::vector<std::size_t> b = Boundaries(utf8);
    if (b.size() < 2) return;
    utf8.resize(b[b.size() - 2]);
}

}  // namespace vx::graphemes
