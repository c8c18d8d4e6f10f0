#pragma once
// The Chinese texts of the fixed interface labels, keyed by their English text exactly as the
// labels carry it (line breaks, spaces and letter case included).

#include <span>
#include <string_view>

struct Translation {
    std::string_view english;
    std::string_view chinese;
};

std::span<const Translation> ChineseTranslations();
