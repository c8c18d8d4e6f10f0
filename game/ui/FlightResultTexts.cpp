/*
 * Picks a random line for the flight's result notice and upper-cases it; any other type, or an
 * empty list, yields a fixed placeholder.
 */
#include "game/ui/FlightResultTexts.h"

#include <algorithm>
#include <cctype>

#include "game/frame/RandomUtils.h"

std::string FlightResultTexts::GetText(Type type) {
    if (type != Type::NewHighscore || NewHighscore.empty()) return "This should not show!";
    const int i = RandomUtils::Range(0, int(NewHighscore.size()));
    // The clamp keeps the index valid whatever the draw returns; with one text it is 0.
    std::string text = NewHighscore[std::size_t(std::clamp(i, 0, int(NewHighscore.size()) - 1))];
    // Upper case touches only ASCII letters; the Chinese text is unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}
