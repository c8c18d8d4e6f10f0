#pragma once
// UTF-8 helpers for labels and text fields. Malformed input (stray continuation bytes, overlong
// forms, surrogates, truncated sequences) decodes to U+FFFD instead of failing, so text from
// saves, the host or the keyboard can never break layout.

#include <string>
#include <string_view>

namespace vx::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view text);
std::size_t CountCodePoints(std::string_view text);
// Removes the last code point (a whole multi-byte character, never half of one).
void PopBack(std::string& text);
// Valid UTF-8 with control characters (below U+0020, U+007F..U+009F) removed.
std::string Sanitize(std::string_view text);

}  // namespace vx::utf8
