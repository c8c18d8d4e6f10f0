/*
 * Fills the translation tables when the scene starts, on an object that outlives scene loads.
 */
#include "game/localization/LanguageInit.h"

#include "engine/core/GameObject.h"
#include "game/localization/LangMgr.h"

void LanguageInit::Start() {
    gameObject().DontDestroyOnLoad();
    LangMgr::Instance().init();
}
