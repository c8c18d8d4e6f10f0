#include "game/localization/LangMgr.h"

#include "game/localization/TranslationTable.h"

LangMgr& LangMgr::Instance() {
    static LangMgr instance;
    return instance;
}

void LangMgr::init() {
    for (const Translation& t : ChineseTranslations()) {
        cn.try_emplace(std::string(t.english), t.chinese);
        eng.try_emplace(std::string(t.english), t.english);
    }
}

std::string LangMgr::getWord(std::string_view key) const {
    const auto& map = isCn ? cn : eng;
    auto it = map.find(key);
    return it != map.end() ? it->second : std::string(key);
}
