#pragma once
// The English-to-Chinese table of the fixed interface labels. Labels keep their English text as
// a key and ask for the translation when they start; keys match exactly (case and whitespace).

#include <map>
#include <string>
#include <string_view>

class LangMgr {
  public:
    static LangMgr& Instance();

    // Fills both maps from the table; calling it again changes nothing.
    void init();
    // The text of `key` in the selected map, or `key` itself when there is none.
    std::string getWord(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> cn;
    std::map<std::string, std::string, std::less<>> eng;  // every key maps to itself
    bool isCn = true;
};
