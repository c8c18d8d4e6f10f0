/*
 * Checks that a label carrying TextTranslate has its text replaced when the scene starts. The
 * labels and the LanguageInit object are created first, and one frame then lets them start.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LangMgr.h"
#include "game/localization/LanguageInit.h"
#include "game/localization/TextTranslate.h"

namespace {

vx::Text* Label(const char* text, const char* key = "") {
    vx::GameObject* go = vx::GameObject::Create("label");
    auto* label = go->AddComponent<vx::Text>();
    label->SetText(text);
    // The key is set after the component is added but before the first frame, early enough to be
    // used.
    go->AddComponent<TextTranslate>()->str = key;
    return label;
}

TEST(TextTranslate, LabelsTranslateOnStartFromTheirTextOrTheirKey) {
    vx::Engine engine;
    vx::GameObject::Create("LanguageInit")->AddComponent<LanguageInit>();
    struct Case {
        const char* text;
        const char* key;
        const char* shown;
    } cases[] = {
        {"TAP!", "", "点击"},
        {"great!", "", "好极了!"},
        {"Great!", "", "Great!"},  // keys match exactly
        {"", "COLLECT", "收集"},
        {"not a key", "", "not a key"},
    };
    std::vector<vx::Text*> labels;
    for (const Case& c : cases) labels.push_back(Label(c.text, c.key));
    engine.Frame(1 / 60.f);
    // Here GetText itself is compared, so the translation must have replaced the label's text.
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->GetText(), cases[i].shown) << i;
    EXPECT_TRUE(vx::GameObject::Find("LanguageInit")->SurvivesLoad());
}

}  // namespace
