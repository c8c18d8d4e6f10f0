#pragma once
// User-perceived characters (grapheme clusters, as ICU breaks them): a letter with its accents,
// an emoji with its skin tone or a family joined by zero-width joiners each count as one, so a
// name's length and a backspace match what the player sees.

#include <cstddef>
#include <string>
#include <string_view>

namespace vx::graphemes {

std::size_t Count(std::string_view utf8);
// The first `count` user-perceived characters of valid UTF-8.
std::string Truncate(std::string_view utf8, std::size_t count);
// Removes the last user-perceived character (nothing when empty).
void PopBack(std::string& utf8);

}  // namespace vx::graphemes
