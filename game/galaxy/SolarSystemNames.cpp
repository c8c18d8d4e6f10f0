/*
 * Builds the table of system names once, on the first call to Names, and picks an entry from it
 * with a seeded draw.
 */
#include "game/galaxy/SolarSystemNames.h"

#include "game/localization/UpperCase.h"

namespace {

// 165 entries cycle through first, 117 through second and 17 come from tail, 299 in all; changing
// the count or the order changes which name a draw yields.
std::array<std::string, SolarSystemNames::Count> BuildNames() {
    std::array<std::string, SolarSystemNames::Count> n;
    const char* first[3] = {"涡流", "旅行者 1", "祝融星"};
    const char* second[3] = {"迈亚", "马尔杜克", "祝融星"};
    for (int i = 0; i < 165; ++i) n[i] = first[i % 3];
    for (int i = 165; i < 282; ++i) n[i] = second[(i - 165) % 3];
    const char* tail[17] = {"迈亚", "马尔杜克", "迈亚",   "马尔杜克", "涡流",   "旅行者 1",
                            "祝融星", "狼 359",  "涡流",   "旅行者 1", "祝融星", "涡流",
                            "旅行者 1", "祝融星", "涡流", "旅行者 1", "祝融星"};
    for (int i = 0; i < 17; ++i) n[282 + i] = tail[i];
    return n;
}


}  // namespace

const std::array<std::string, SolarSystemNames::Count>& SolarSystemNames::Names() {
    static const auto names = BuildNames();
    return names;
}

std::string SolarSystemNames::GetRandomName(LFSRState random) {
    const int k = LFSRState::Random(random) % Count;
    return ToUpperCase(Names()[std::size_t(k)]);
}
