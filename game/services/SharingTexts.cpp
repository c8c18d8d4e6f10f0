/*
 * Holds the share captions in one fixed list per flight result and draws from them. List maps a
 * type to its table, and Count, At and GetText all go through it, so the bounds follow the table's
 * real length. A type without a table yields an empty list, which ends in the fallback text
 * instead of a read out of range.
 */
#include "game/services/SharingTexts.h"

#include <array>
#include <span>
#include <string_view>

#include "game/frame/RandomUtils.h"

namespace {

// The size is written out, so it has to change together with the entries: with too few strings the
// rest would be empty captions that can still be drawn.
constexpr std::array<std::string_view, 7> kNewHighscore = {
    "Now off to uncharted worlds where no one has gone before!",
    "Higher than ever. The ground crew has run out of ruler.",
    "Super-cooled propellants helped us make a new record!",
    "After five reuses and counting, this beast has done it again!",
    "1,900 kilotons of RAW power and we made it!",
    "Our 3D printed Turbopump proved key. New record!",
    "McGregor, Texas says, 'Hello' to you, brave astronauts!"};

constexpr std::array<std::string_view, 7> kSuccessButNoLanding = {
    "Thank you. We'll stay in space forever.",
    "This is fine. We'll just float for the rest of our short lives.",
    "EVA. Extra-vehicular activity forever!",
    "Bye-bye, Earth. It was nice to call you home.",
    "I remember Voskhod 2. But in this case, returning is not an option.",
    "Mission control, we have a view. We do not have a planet.",
    "Here. Floating, all alone. For days and days to come..."};

constexpr std::array<std::string_view, 7> kExplosion = {
    "Rapid unscheduled disassembly. Very rapid. Very unscheduled.",
    "The good news: the astronauts reached space. Separately.",
    "Our flight engineer calls it a learning experience. A loud one.",
    "Both primary and backup explosive devices have detonated. Oops.",
    "Premature fuel exhaustion evaporated the frozen ammonia. Whoops.",
    "Nothing to worry about, this was a planned explosion. Right?",
    "This is what we call a WING scenario: We Ignited, Not Good."};

// This table is longer than the others; the span carries its length of 10, so no code assumes a
// common size.
constexpr std::array<std::string_view, 10> kSuccessWithLanding = {
    "This is one small step for us, but one giant leap too!",
    "Houston, Transbender Base here.",
    "Magnificent desolation! I love it.",
    "Here we of Earth first set foot upon the soil of a new world.",
    "This historic landing has been brought to you by Megacorp X.",
    "Cracking good show, old chap.",
    "It's been a long time coming, but here we are, far away.",
    "Humanity must explore, and so must its machines. GOTO 10.",
    "Hello, is anybody home? Alas, for humanity to go so far yet remain alone.",
    "Once we accept our limits, we go beyond them."};

// The span points into constant tables that last for the whole run, so returning a view is enough.
std::span<const std::string_view> List(SharingTexts::Type type) {
    switch (type) {
        case SharingTexts::Type::NewHighscore:
            return kNewHighscore;
        case SharingTexts::Type::SuccessButNoLanding:
            return kSuccessButNoLanding;
        case SharingTexts::Type::Explosion:
            return kExplosion;
        case SharingTexts::Type::SuccessWithLanding:
            return kSuccessWithLanding;
    }
    // Reached by a number cast to Type that matches no enumerator. The switch has no default,
    // which lets the compiler warn when a new enumerator lacks a case.
    return {};
}

}  // namespace

int SharingTexts::Count(Type type) {
    return int(List(type).size());
}

std::string SharingTexts::At(Type type, int index) {
    const auto list = List(type);
    // For a list of seven, 0 to 6 are valid; -1 and 7 give the fallback.
    if (index < 0 || index >= int(list.size())) return "This should not show!";
    return std::string(list[std::size_t(index)]);
}

std::string SharingTexts::GetText(Type type) {
    const int n = Count(type);
    // Tested before the draw, so an empty list never asks the generator for a number from an empty
    // range.
    if (n == 0) return "This should not show!";
    return At(type, RandomUtils::Range(0, n));
}
