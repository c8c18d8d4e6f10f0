/*
 * Gives each boost rank its fixed English name; OK and numbers outside the enumeration both reach
 * the default case.
 */
#include "game/flight/BoostRankValue.h"

std::string_view BoostRankValue::RankName(RankValue rank) {
    switch (rank) {
        case RankValue::Insane:
            return "Insane";
        case RankValue::Perfect:
            return "Perfect";
        case RankValue::Great:
            return "Great";
        case RankValue::Good:
            return "Good";
        default:
            return "OK";
    }
}
