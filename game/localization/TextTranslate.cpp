#include "game/localization/TextTranslate.h"

#include "engine/ui/Text.h"
#include "game/localization/InterfaceLanguage.h"
#include "game/localization/LangMgr.h"

void TextTranslate::Start() {
    text = GetComponent<vx::Text>();
    if (!text) return;
    const std::string current = text->GetText();
    m_key = current.empty() ? str : current;
    text->SetText(LangMgr::Instance().getWord(m_key));
    // A switch of language shows the key's text in the new language, not a reading of the old.
    m_changed = vx::Subscription(InterfaceLanguage::OnChanged, [this] {
        if (text) text->SetText(LangMgr::Instance().getWord(m_key));
    });
}
