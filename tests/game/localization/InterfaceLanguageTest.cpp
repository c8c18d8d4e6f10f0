// The English interface: every label of every screen and popup (shown or not) has its English
// and fits its box, in both languages; a switch reaches the labels already on screen; the choice
// is kept in the save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"
#include "game/localization/Formatting.h"
#include "game/economy/Ranks.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SaveNotice.h"
#include "game/loading/SceneController.h"
#include "game/localization/InterfaceLanguage.h"
#include "game/localization/LangMgr.h"
#include "game/scenes/GameScenes.h"

namespace {

using Language = InterfaceLanguage::Language;

// Looks at code points, not bytes, since a Chinese character takes several bytes in UTF-8. The
// ranges are the common ideographs, CJK punctuation and the full-width forms, so a forgotten "。"
// or "！" in an English text counts as well.
bool HasChinese(std::string_view s) {
    for (char32_t c : vx::utf8::Decode(s))
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

// Climbs from the object to the root and puts each parent's name in front, giving for example
// "Canvas/Popup/Label", which tells labels of the same name apart in a failure message.
std::string PathOf(const vx::GameObject& go) {
    std::string path = go.Name();
    for (const vx::Transform* t = go.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// A label is too big when its text is wider than its box (wrapped or not), or when wrapped
// lines run below it by more than a fifth of a line.
bool Fits(vx::Text& t) {
    const glm::vec2 box = t.Placement().size;
    // Wrapped text is measured as laid out in its box, unwrapped text by the size it would like to
    // have.
    const glm::vec2 size = t.wrap ? t.TextSize() : t.PreferredSize();
    const float slack = t.ResolvedFontSize() * 0.2f;
    if (size.x > box.x + 1.0f) return false;
    // The height of an unwrapped label is not judged, only its width above.
    return !t.wrap || size.y <= box.y + slack;
}

// Measures in the same way as Fits, so the numbers printed are the ones that were judged. They are
// cut to whole units: 100.9 reads as 100.
std::string SizeNote(vx::Text& t) {
    const glm::vec2 box = t.Placement().size;
    const glm::vec2 size = t.wrap ? t.TextSize() : t.PreferredSize();
    return " (" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + " in " +
           std::to_string(int(box.x)) + "x" + std::to_string(int(box.y)) + ")";
}

// Runs each test on an in-memory store, with a silent console, a stopped clock and Chinese as the
// starting language. These settings belong to the process and not to the fixture, so TearDown has
// to put them back for the suites that follow.
struct InterfaceLanguageTest : ::testing::Test {
    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        vx::Log::SetConsole(false);
        // Stops the clock at the present moment, so that it does not move on while labels are
        // being measured.
        vx::Clock::SetFixed(vx::Clock::Now());
        InterfaceLanguage::Apply(Language::Chinese);
    }
    void TearDown() override {
        InterfaceLanguage::Apply(Language::Chinese);
        Formatting::SetNumberLocale("");  // other suites read the process locale
        vx::Clock::SetFixed(std::nullopt);
        vx::Log::SetConsole(true);
    }

    // Every label of the scene, the hidden popups' too: a missing English, a label too big.
    std::vector<std::string> Problems(Language language) {
        // The language is applied before any label is read, because both the shown text and its
        // size depend on it.
        InterfaceLanguage::Apply(language);
        std::vector<std::string> out;
        for (vx::Text* t : vx::GameObject::FindObjectsOfType<vx::Text>(true)) {
            const std::string shown = t->ShownText();
            // Labels still empty are passed over; texts that code writes into them later go
            // through Overflowing instead.
            if (shown.empty()) continue;
            const std::string where = PathOf(t->gameObject()) + " \"" + shown + "\"";
            // Only labels marked as localized must be free of Chinese in English; the fit is
            // checked for the others as well.
            if (language == Language::English && t->localized && HasChinese(shown))
                out.push_back("no English: " + where);
            if (!Fits(*t)) out.push_back("too big for its box: " + where + SizeNote(*t));
        }
        return out;
    }

    // Goes through Chinese first and English second, so English is still applied when it returns.
    // Overflowing ends the same way, and a scene loaded afterwards therefore starts in English.
    void ExpectEveryLabelRight() {
        for (Language language : {Language::Chinese, Language::English}) {
            const auto problems = Problems(language);
            EXPECT_TRUE(problems.empty()) << InterfaceLanguage::Code(language) << ": "
                                          << testing::PrintToString(problems);
        }
    }

    // Each of `texts` in the label `object`, both languages: those that do not fit.
    std::vector<std::string> Overflowing(const char* object, const auto& texts) {
        // Tries each text in the real label of the loaded scene, so its own font, box and wrapping
        // decide, and puts the label's earlier text back at the end.
        std::vector<std::string> out;
        vx::Text* label = nullptr;  // hidden popups' labels too
        // The search does not stop at a match: if several labels have this name, the last one
        // found is used.
        for (vx::Text* t : vx::GameObject::FindObjectsOfType<vx::Text>(true))
            if (t->gameObject().Name() == object) label = t;
        // A missing label is returned as a problem. An empty list would let a renamed label pass
        // without being measured.
        if (!label) return {std::string("no label ") + object};
        const std::string kept = label->GetText();
        for (Language language : {Language::Chinese, Language::English}) {
            InterfaceLanguage::Apply(language);
            for (std::string_view text : texts) {
                label->SetText(text);
                // SetText takes the Chinese source text, while ShownText gives what the player
                // sees in the applied language; the message quotes the latter.
                if (!Fits(*label)) out.push_back(object + std::string(": ") + label->ShownText());
                if (language == Language::English && HasChinese(label->ShownText()))
                    out.push_back(object + std::string(": no English for ") + std::string(text));
            }
        }
        label->SetText(kept);
        return out;
    }

    vx::Engine engine;
};

TEST_F(InterfaceLanguageTest, EveryLabelOfEveryScreenAndPopupHasItsEnglishAndFitsItsBox) {
    RegisterGameScenes();
    engine.Scenes().LoadSceneNow(kFirstScene);
    engine.RunFrames(3);
    // Makes sure the first scene has led on to the one meant to be measured; otherwise the labels
    // of some other screen would be checked.
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "SolarSystem");
    ExpectEveryLabelRight();
    // Texts the code writes later, in the labels that show them.
    EXPECT_EQ(Overflowing("RankNameText", Ranks::Names), std::vector<std::string>{});
    EXPECT_EQ(Overflowing("RankTitle", Ranks::Names), std::vector<std::string>{});
    using Problem = vx::PrefStore::WriteProblem;
    const std::string_view saveNotices[] = {SaveNotice::TextFor(Problem::ReadOnly),
                                            SaveNotice::TextFor(Problem::NoSpace),
                                            SaveNotice::TextFor(Problem::Other),
                                            SaveNotice::TextFor(Problem::MemoryOnly)};
    EXPECT_EQ(Overflowing("SaveNoticeText", saveNotices), std::vector<std::string>{});

    SceneController::LoadGalaxy();
    engine.RunFrames(3);
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Galaxy");
    ExpectEveryLabelRight();
}

TEST_F(InterfaceLanguageTest, TextsWithANumberOrANameKeepItAndUnknownTextsStayAsWritten) {
    LangMgr& m = LangMgr::Instance();
    InterfaceLanguage::Apply(Language::English);
    // Each pair is the text as the code writes it and what Display must make of it in English. A
    // text with a gap keeps what stands in the gap, so "1.23K" comes through unchanged. A text of
    // several lines can be translated line by line: of the three names only the middle one
    // changes.
    const std::pair<const char*, const char*> cases[] = {
        {"在船上: 1.23K", "ABOARD: 1.23K"},
        {"需要 12 级", "LEVEL 12 REQUIRED"},
        {"2022年 ", "YEAR 2022"},
        {"盘旋着陆 发明!", "HOVER LANDING INVENTED!"},  // the name inside is translated too
        {"在船上: ", "在船上: "},                       // nothing in the gap: no match
        {"疯狂", "INSANE"},                             // a keyed label read back as its key
        {"Priya Nandakumar\n林若溪\nMateo Varga", "Priya Nandakumar\nLin Ruoxi\nMateo Varga"},
        {"12,345", "12,345"},
        {"未知的文字", "未知的文字"},
    };
    for (auto [chinese, english] : cases) EXPECT_EQ(m.Display(chinese), english) << chinese;
    EXPECT_FALSE(m.HasEnglish("未知的文字"));
    // One line without English is enough for the whole text to count as untranslated, although the
    // name in the first line has its English.
    EXPECT_FALSE(m.HasEnglish("林若溪\n未知的文字"));
    InterfaceLanguage::Apply(Language::Chinese);
    // With Chinese applied, the same text that became "ABOARD: 1.23K" comes back as it was
    // written.
    EXPECT_EQ(m.Display("在船上: 1.23K"), "在船上: 1.23K");
}

TEST_F(InterfaceLanguageTest, ASwitchReachesLabelsOnScreenAtOnceAndIsStored) {
    RegisterGameScenes();
    engine.Scenes().LoadSceneNow(kFirstScene);
    engine.RunFrames(3);
    vx::Text* rank = vx::Canvas::FindByName("RankNameText")->GetComponent<vx::Text>();
    EXPECT_EQ(rank->ShownText(), "太空新秀");

    // No frame is run between the choice and the checks, so the label must answer in the new
    // language at once, without waiting for an update.
    InterfaceLanguage::Choose(Language::English);
    EXPECT_EQ(rank->ShownText(), "SPACE ROOKIE");
    EXPECT_EQ(rank->GetText(), "太空新秀");  // what the code wrote is unchanged
    EXPECT_EQ(vx::Prefs().GetString(SaveKeys::Language), "en");
    EXPECT_EQ(InterfaceLanguage::Stored(), Language::English);

    InterfaceLanguage::Choose(Language::Chinese);
    EXPECT_EQ(rank->ShownText(), "太空新秀");
    EXPECT_EQ(InterfaceLanguage::Stored(), Language::Chinese);

    vx::Prefs().SetString(SaveKeys::Language, "fr");  // a hand-edited save
    // A stored code that is not known reads as Chinese, so a damaged setting still gives a usable
    // language.
    EXPECT_EQ(InterfaceLanguage::Stored(), Language::Chinese);
}

TEST_F(InterfaceLanguageTest, NumbersFollowTheLanguageOnlyWhereThePlayerSetNoLocale) {
    // While the player has set no locale, applying a language also picks the number format: en-US
    // for English, zh-CN for Chinese.
    InterfaceLanguage::SetPlayerLocale(false);
    InterfaceLanguage::Apply(Language::English);
    EXPECT_EQ(Formatting::NumberLocale(), "en-US");
    InterfaceLanguage::Apply(Language::Chinese);
    EXPECT_EQ(Formatting::NumberLocale(), "zh-CN");
    EXPECT_EQ(Formatting::GetAbbreviatedNumber(1234), "1.23K");

    // The culture locale is shared by the process, so it is remembered now and put back at the end
    // of the test.
    const std::string before = vx::Culture::Locale();
    Formatting::SetNumberLocale("");
    vx::Culture::SetLocale("de-DE");
    // Set before Apply, which must then leave the number format to the player's locale. The
    // interface turns English, yet 1234 is written "1,23K" with the German decimal comma.
    InterfaceLanguage::SetPlayerLocale(true);
    InterfaceLanguage::Apply(Language::English);
    EXPECT_EQ(Formatting::NumberLocale(), "de-DE");
    EXPECT_EQ(Formatting::GetAbbreviatedNumber(1234), "1,23K");
    InterfaceLanguage::SetPlayerLocale(false);
    vx::Culture::SetLocale(before);
}

}  // namespace
