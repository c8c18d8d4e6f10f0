#include "game/localization/TextTranslate.h"

#include "engine/ui/Text.h"
#include "game/localization/LangMgr.h"

void TextTranslate::Start() {
    text = GetComponent<vx::Text>();
    if (!text) return;
    const std::string current = text->GetText();
    text->SetText(LangMgr::Instance().getWord(current.empty() ? str : current));
}
