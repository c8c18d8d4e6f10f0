#pragma once
// The English-to-Chinese table of the fixed interface labels. Labels keep their English text as
// a key and ask for the translation when they start; keys match exactly (case and whitespace).
// With the English interface chosen, `Display` turns the Chinese texts the code writes into
// English (see EnglishTexts.h), and getWord answers from the English map.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LangMgr {
  public:
    static LangMgr& Instance();

    // Fills both maps from the table; calling it again changes nothing.
    void init();
    // The text of `key` in the selected map, or `key` itself when there is none.
    std::string getWord(std::string_view key) const;

    // A label's text as the player should read it in the selected language: unchanged in
    // Chinese; in English the row of the whole text, or of a "{}" pattern, else unchanged.
    std::string Display(std::string_view text) const;
    // Whether Display has English for this text (a missing row shows Chinese in English).
    bool HasEnglish(std::string_view text) const;

    std::map<std::string, std::string, std::less<>> cn;
    std::map<std::string, std::string, std::less<>> eng;  // every key maps to itself
    bool isCn = true;

  private:
    void FillEnglish();
    std::optional<std::string> English(std::string_view text) const;
    std::string EnglishLines(std::string_view text, bool& complete) const;

    struct Pattern {
        std::string chineseHead, chineseTail, englishHead, englishTail;
    };
    std::map<std::string, std::string, std::less<>> m_english;  // Chinese → English
    std::vector<Pattern> m_patterns;
};
