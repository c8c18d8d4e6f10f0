#pragma once
// The interface language the player chose: Chinese (the default) or English. The choice is kept
// in the save and applied at once to every label on screen, with no restart.

#include <optional>
#include <string_view>

#include "engine/core/Event.h"

class InterfaceLanguage {
  public:
    enum class Language { Chinese, English };

    static std::optional<Language> Parse(std::string_view code);  // "zh" | "en"
    static const char* Code(Language language);

    // Whether the player chose a number locale (--locale or the environment); when not, number
    // texts follow the language (zh-CN or en-US).
    static void SetPlayerLocale(bool chosen);

    // The stored choice; an absent or unknown value is Chinese.
    static Language Stored();
    // Shows every label in `language` from now on, and stores the choice.
    static void Choose(Language language);
    // Shows every label in `language` without storing it (start-up, before the save matters).
    static void Apply(Language language);
    static Language Current();

    static inline vx::Event<> OnChanged;
};
