/*
 * Turns the two-letter code kept in the save into the language the labels are shown in. Choose
 * stores the code and then runs Apply, which fills the tables, sets the shared isCn flag, the
 * number locale and the text filter, and tells the listeners last. Current reads the same flag
 * back, so the running choice lives in LangMgr alone.
 */
#include "game/localization/InterfaceLanguage.h"

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/localization/LangMgr.h"

namespace {

bool g_playerLocale = false;

std::string ShowInLanguage(std::string_view text) {
    return LangMgr::Instance().Display(text);
}

}  // namespace

std::optional<InterfaceLanguage::Language> InterfaceLanguage::Parse(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* InterfaceLanguage::Code(Language language) {
    return language == Language::English ? "en" : "zh";
}

void InterfaceLanguage::SetPlayerLocale(bool chosen) {
    g_playerLocale = chosen;
}

InterfaceLanguage::Language InterfaceLanguage::Stored() {
    const std::string code = Save::GetString(SaveKeys::Language);
    if (code.empty()) return Language::Chinese;
    if (auto language = Parse(code)) return *language;
    vx::Log::Warning("Unknown interface language \"" + code + "\" in the save; using zh.");
    return Language::Chinese;
}

void InterfaceLanguage::Choose(Language language) {
    Save::SetString(SaveKeys::Language, Code(language));
    Apply(language);
}

void InterfaceLanguage::Apply(Language language) {
    LangMgr& mgr = LangMgr::Instance();
    mgr.init();
    // Taken before isCn is overwritten. The flag starts as true, so a first Apply(Chinese) fires
    // no event while a first Apply(English) does.
    const bool changed = mgr.isCn != (language == Language::Chinese);
    mgr.isCn = language == Language::Chinese;
    if (!g_playerLocale) Formatting::SetNumberLocale(mgr.isCn ? "zh-CN" : "en-US");
    vx::Text::SetDisplayFilter(&ShowInLanguage);
    // Comes after the flag and the filter are set, so a listener that calls getWord gets the new
    // language.
    if (changed) OnChanged.Invoke();
}

InterfaceLanguage::Language InterfaceLanguage::Current() {
    return LangMgr::Instance().isCn ? Language::Chinese : Language::English;
}
