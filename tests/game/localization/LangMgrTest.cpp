/*
 * Checks that LangMgr gives the Chinese text for a key only on an exact match, and otherwise hands
 * the key back unchanged. Case, spaces and the kind of line break all count: the astronaut key
 * matches with "\r\n" but not with "\n".
 */
#include <gtest/gtest.h>

#include "game/localization/LangMgr.h"
#include "game/localization/TranslationTable.h"

namespace {

TEST(LangMgr, KeysMatchExactly) {
    LangMgr& m = LangMgr::Instance();
    m.init();
    const std::pair<const char*, const char*> cases[] = {
        {"GREAT!", "好极了!"},
        {"great!", "好极了!"},
        {"Great!", "Great!"},  // only exact keys translate
        {"TAP!", "点击"},
        {"TAP", "点击"},
        {"COLLECT", "收集"},
        {"YEAR ", "年 "},
        {"YEAR", "YEAR"},
        {" INVENTED!", " 发明!"},
        {"INVENTED!", "INVENTED!"},
        {"WAIT, AND TAP AS\nLATE AS POSSIBLE!", "等待，并尽可能晚地点击!"},
        {"ADD ASTRONAUTS\r\nTO YOUR SHIP!", "将宇航员添加\r\n到您的船上"},
        {"ADD ASTRONAUTS\nTO YOUR SHIP!", "ADD ASTRONAUTS\nTO YOUR SHIP!"},
        {"", ""},
    };
    for (auto [key, text] : cases) EXPECT_EQ(m.getWord(key), text) << key;
}

TEST(LangMgr, TablesHoldEveryKeyOnceAndBeforeInitNothingTranslates) {
    LangMgr fresh;
    EXPECT_EQ(fresh.getWord("COLLECT"), "COLLECT");
    fresh.init();
    // A second init must change nothing: the sizes below still equal the source table, with no
    // entry added twice.
    fresh.init();
    EXPECT_EQ(fresh.cn.size(), ChineseTranslations().size());
    EXPECT_EQ(fresh.eng.size(), ChineseTranslations().size());
    for (const auto& [key, text] : fresh.eng) EXPECT_EQ(key, text);
    // With the flag off, the key itself is the answer.
    fresh.isCn = false;
    EXPECT_EQ(fresh.getWord("COLLECT"), "COLLECT");
}

}  // namespace
