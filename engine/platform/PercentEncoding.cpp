/*
 * Encodes a string byte by byte onto the end of `out`, keeping what is there, so a caller can
 * build a URI in pieces.
 */
#include "engine/platform/PercentEncoding.h"

namespace vx {

void AppendPercentEncoded(std::string& out, std::string_view bytes, std::string_view alsoPlain) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : bytes) {
        // Where char is signed, byte 0xC3 would be negative and index outside kHex; unsigned it
        // gives 12 and 3, so "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || alsoPlain.find(ch) != std::string_view::npos;
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

}  // namespace vx
