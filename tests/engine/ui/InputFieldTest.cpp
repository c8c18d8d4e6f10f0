/*
 * Exercises a text field from focus to the end of editing, using injected taps, text, keys and
 * input-method compositions. A tap gives the field focus, each following frame applies the pending
 * input, and the tests then compare the stored text, the text shown and the callbacks received.
 * Stored and shown text can differ, since a composition is displayed before it is committed.
 */
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

// Builds a 600 by 100 field at the canvas centre, so Tap({0, 0}) hits it and a press at y 700
// misses. Its callbacks append to the vectors below, which lets tests check the order and number
// of calls as well as the values.
class InputFieldTest : public UiTest {
  protected:
    InputFieldTest() {
        canvas = Canvas::Create("Canvas");
        Image* bg = MakeImage(&canvas->transform(), "Field", {0, 0}, {600, 100});
        field = bg->gameObject().AddComponent<InputField>();
        RectTransform* textRt = RectTransform::Create("Text", &bg->transform());
        textRt->Stretch(10, 0, 10, 0);
        field->textComponent = textRt->gameObject().AddComponent<Text>();
        RectTransform* phRt = RectTransform::Create("Placeholder", &bg->transform());
        phRt->Stretch(10, 0, 10, 0);
        field->placeholder = phRt->gameObject().AddComponent<Text>();
        field->placeholder->SetText("名字");
        field->OnValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field->OnSubmit.Add([this](const std::string& s) { submitted.push_back(s); });
        Frame();
    }
    // Injected text takes effect when a frame runs, so the frame here lets callers check the
    // result at once.
    void Type(const std::string& text) {
        Input::InjectText(text);
        Frame();
    }
    Canvas* canvas;
    InputField* field;
    std::vector<std::string> changes, submitted;
};

TEST_F(InputFieldTest, FocusTypeEraseAndSubmit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    Tap({0, 0});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Type("星际a");
    EXPECT_EQ(field->GetText(), "星际a");
    EXPECT_EQ(field->textComponent->GetText(), "星际a");
    EXPECT_FALSE(field->placeholder->Enabled());
    Input::InjectKey("Backspace");
    Frame(2);
    Input::InjectKey("Backspace");
    Frame(2);
    EXPECT_EQ(field->GetText(), "星");  // a whole character, never half of its bytes
    Input::InjectKey("Return");
    Frame(2);
    EXPECT_EQ(submitted, std::vector<std::string>{"星"});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    // One entry per edit: the text typed before focus and the submit add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"星际a", "星际", "星"}));
}

TEST_F(InputFieldTest, KeepsCleanTextWithinMaxLength) {
    field->maxLength = 4;
    Tap({0, 0});
    // The literal is split after \x1b because a following c would be read as one more hex digit of
    // the escape.
    Type(
        "ab\x01\x1b"
        "c\xff点击开始");  // control bytes and a stray byte among the text
    // The two control bytes vanish, while the invalid \xff becomes U+FFFD and counts as a
    // character. With a, b and c that makes four, so the Chinese text no longer fits.
    EXPECT_EQ(field->GetText(), "abc\xEF\xBF\xBD");
    field->SetText("0123456789");
    EXPECT_EQ(field->GetText(), "0123");
}

TEST_F(InputFieldTest, PressElsewhereOrEscapeEndsEditing) {
    Tap({0, 0});
    Tap({0, 700});  // empty space
    EXPECT_FALSE(field->IsFocused());
    Tap({0, 0});
    Input::InjectKey("Escape");
    Frame(2);
    EXPECT_FALSE(field->IsFocused());
    // Neither way of leaving the field counts as a submit.
    EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldTest, CaretBlinksAtTheEndOfTheText) {
    Tap({0, 0});
    Type("ab");
    GameObject* caret = field->textComponent->transform().Find("Caret")
                            ? &field->textComponent->transform().Find("Caret")->gameObject()
                            : nullptr;
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->ActiveSelf());
    const float x = caret->GetComponent<RectTransform>()->CanvasRect().min.x;
    const float left = field->textComponent->GetComponent<RectTransform>()->CanvasRect().min.x;
    // The caret's left edge should sit one measured text width from the start of the text box.
    EXPECT_NEAR(x - left, Text::Measure("ab", field->textComponent->fontSize).x, 1.0f);
    bool sawOff = false;
    // Stops at the first frame with the caret hidden, and gives up after 60.
    for (int i = 0; i < 60 && !sawOff; ++i) {
        Frame();
        sawOff = !caret->ActiveSelf();
    }
    EXPECT_TRUE(sawOff);
}

// Lengths and backspace go by what the player sees as one character: an accented letter, a flag,
// an emoji with skin tone or a joined family each count once and are erased whole.
TEST_F(InputFieldTest, CountsAndErasesUserPerceivedCharacters) {
    const std::string accented = "e\u0301";                           // e + combining acute
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // joined by ZWJ
    const std::string flag = "\U0001F1E8\U0001F1F3";
    field->maxLength = 4;
    Tap({0, 0});
    Type(accented + family + flag + "x" + "yz");
    // The accented letter, family, flag and x fill the limit of four, so yz is cut off.
    EXPECT_EQ(field->GetText(), accented + family + flag + "x");
    Input::InjectKey("Backspace");
    Frame(2);
    Input::InjectKey("Backspace");
    Frame(2);
    EXPECT_EQ(field->GetText(), accented + family);
    Input::InjectKey("Backspace");
    Frame(2);
    EXPECT_EQ(field->GetText(), accented);
    // Only the accented letter is left, so a, b and c would all fit in four. That c is missing
    // shows the newline ended editing, not the limit.
    Type("a\u2028b\nc");  // a line separator is dropped; Return submits and ends editing
    EXPECT_EQ(field->GetText(), accented + "ab");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, ShowsCompositionWithoutKeepingItAndReportsTheEndOfEditing) {
    std::vector<std::string> ended;
    field->OnEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    Tap({0, 0});
    Type("星");
    Input::InjectComposition("ji");
    Frame();
    EXPECT_EQ(field->textComponent->GetText(), "星ji");
    EXPECT_EQ(field->GetText(), "星");
    Type("际");  // the input method commits; the composition is gone
    EXPECT_EQ(field->textComponent->GetText(), "星际");
    Input::InjectComposition("x");
    Frame();
    Tap({0, 700});  // a press outside ends editing and drops what was being composed
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->textComponent->GetText(), "星际");
    // Exactly one report, carrying the committed text without the pending x.
    EXPECT_EQ(ended, std::vector<std::string>{"星际"});
}

}  // namespace
}  // namespace vx::uitest
