/*
 * Converts between UTF-8 bytes and code points one character at a time. Next is the only reader:
 * Decode, CountCodePoints and Sanitize loop over it, and because it moves i forward by at least
 * one byte on every path, those loops end on any input. Append is the only writer, used by Encode
 * and Sanitize. PopBack looks at raw bytes and decodes nothing.
 */
#include "engine/ui/text/Utf8.h"

namespace vx::utf8 {

namespace {

// Decodes one code point at text[i], advancing i past it (one byte for a malformed start).
char32_t Next(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Checked before the loop below so that text[i + k] stays inside the view when the last
    // character is cut short.
    if (i + std::size_t(len) > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + std::size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: E4 41
            // 42 gives U+FFFD, 'A', 'B'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += std::size_t(len);
    // The bytes are well formed by now, so a bad value costs the whole sequence: C0 80 yields 0,
    // below min 0x80, and becomes one U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    // Walk back over continuation bytes to the start of the last character.
    std::size_t i = text.size() - 1;
    int steps = 0;
    // At most three steps back, so a tail of stray continuation bytes loses four bytes at most.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && steps < 3) {
        --i;
        ++steps;
    }
    text.erase(i);
}

std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Next(text, i);
        // Tests the code point, not the byte, since 0x80..0x9F also occur as continuation bytes of
        // ordinary characters.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) continue;
        Append(out, cp);
    }
    return out;
}

}  // namespace vx::utf8
