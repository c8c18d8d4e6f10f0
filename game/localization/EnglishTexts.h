#pragma once
// English for every text the game's code writes in Chinese: titles, buttons, notices, rank and
// invention names, capsule names. A text is shown in English when the whole label text is a row
// here. A row with "{}" matches a label that has anything in its place (a number, a name) and
// carries it over, itself translated when it is a row: "在船上: 12" shows "ABOARD: 12".
//
// To add a text: write the Chinese in the code as before and add {"中文", "English"} below.

#include <span>
#include <string_view>

struct EnglishText {
    std::string_view chinese;
    std::string_view english;
};

std::span<const EnglishText> EnglishTexts();
