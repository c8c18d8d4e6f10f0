/*
 * Looks up interface texts in two directions: from an English key to the selected language, and
 * from a Chinese text back to English. init fills the key maps and, once, the reverse rows and the
 * "{}" patterns. getWord reads the key maps; Display and HasEnglish go through EnglishLines and
 * English, which try an exact row, then the patterns, then each line by itself.
 */
#include "game/localization/LangMgr.h"

#include <optional>

#include "game/localization/EnglishTexts.h"
#include "game/localization/TranslationTable.h"

LangMgr& LangMgr::Instance() {
    static LangMgr instance;
    return instance;
}

void LangMgr::init() {
    for (const Translation& t : ChineseTranslations()) {
        // try_emplace leaves an existing key alone, so a repeated init adds nothing here.
        cn.try_emplace(std::string(t.english), t.chinese);
        eng.try_emplace(std::string(t.english), t.english);
    }
    FillEnglish();
}

std::string LangMgr::getWord(std::string_view key) const {
    const auto& map = isCn ? cn : eng;
    auto it = map.find(key);
    return it != map.end() ? it->second : std::string(key);
}

void LangMgr::FillEnglish() {
    // m_patterns is a vector and would gain duplicates on a second run, so a filled m_english
    // marks the work as done.
    if (!m_english.empty()) return;
    // These rows go in before those of the translation table, and the first row for a Chinese text
    // wins.
    for (const EnglishText& t : EnglishTexts()) {
        const std::size_t zh = t.chinese.find("{}"), en = t.english.find("{}");
        // A pattern needs "{}" on both sides; with it on one side only, the row is matched
        // literally.
        if (zh == std::string_view::npos || en == std::string_view::npos) {
            m_english.try_emplace(std::string(t.chinese), t.english);
            continue;
        }
        m_patterns.push_back({std::string(t.chinese.substr(0, zh)),
                              std::string(t.chinese.substr(zh + 2)),
                              std::string(t.english.substr(0, en)),
                              std::string(t.english.substr(en + 2))});
    }
    // The keyed labels once translated to Chinese read back as their key.
    for (const Translation& t : ChineseTranslations())
        m_english.try_emplace(std::string(t.chinese), t.english);
}

std::optional<std::string> LangMgr::English(std::string_view text) const {
    if (auto it = m_english.find(text); it != m_english.end()) return it->second;
    for (const Pattern& p : m_patterns) {
        // Demands at least one character for the placeholder. It also stops head and tail from
        // overlapping and keeps the length below from wrapping round.
        if (text.size() <= p.chineseHead.size() + p.chineseTail.size()) continue;
        if (!text.starts_with(p.chineseHead) || !text.ends_with(p.chineseTail)) continue;
        const std::string_view inner = text.substr(
            p.chineseHead.size(), text.size() - p.chineseHead.size() - p.chineseTail.size());
        // The filled-in part is translated too when it has a row of its own; a number, say, stays
        // as it is.
        auto it = m_english.find(inner);
        const std::string_view shown = it != m_english.end() ? std::string_view(it->second) : inner;
        return p.englishHead + std::string(shown) + p.englishTail;
    }
    return std::nullopt;
}

// The whole text's row, or else line by line (a list of names such as the credits): lines with
// a row in English, the others as they are. `complete` tells whether every line had a row.
std::string LangMgr::EnglishLines(std::string_view text, bool& complete) const {
    complete = true;
    if (auto whole = English(text)) return *whole;
    std::string out;
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        auto english = English(line);
        // A blank line needs no translation, so it does not count as missing.
        if (!english && !line.empty()) complete = false;
        out += english ? *english : std::string(line);
        if (end == std::string_view::npos) return out;
        out += '\n';
        text.remove_prefix(end + 1);
    }
}

std::string LangMgr::Display(std::string_view text) const {
    if (isCn) return std::string(text);
    bool complete = false;
    return EnglishLines(text, complete);
}

bool LangMgr::HasEnglish(std::string_view text) const {
    bool complete = false;
    EnglishLines(text, complete);
    return complete;
}
