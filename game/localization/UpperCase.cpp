/*
 * Converts UTF-8 text to upper case through ICU with the root locale's rules, so the result does
 * not depend on the system language.
 */
#include "game/localization/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

std::string ToUpperCase(std::string_view utf8) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int(utf8.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}
