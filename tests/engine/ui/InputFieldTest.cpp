// The one-line input field: focus by a tap, typed text at the caret from the text queue (as a window
// or a touch script delivers it), editing keys, the character limit, the integer content type, and the
// end of an edit by a tap elsewhere or the submit key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchScriptPlayer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Drives a real InputField through the queues that a window would fill: PointerInput for taps,
// TextInput for characters and keys. Every helper queues one event and then steps the scene, so a
// test can look at the result straight after the call. Edits that finish are collected through
// onEndEdit, which lets a test check both the final text and how often an edit ended.
class InputFieldTest : public testui::UiScene {
protected:
    InputFieldTest() {
        // The text queue is reached through static calls, so characters left behind by an earlier
        // test could otherwise land in this one.
        TextInput::Clear();
        SceneObject* box = Box("Field", nullptr, {0, 200}, {300, 60});
        SceneObject* shown = Box("Text", box, {0, 0}, {280, 50}, false);
        text = shown->AddComponent<Text>();
        text->SetFontSize(30);
        SceneObject* hint = Box("Placeholder", box, {0, 0}, {280, 50}, false);
        hint->AddComponent<Text>()->SetText("输入速度");
        SceneObject* mark = Box("Caret", box, {0, 0}, {2, 40});
        // The caret is a later child of the field and lies over it, so as a raycast target it
        // would be the topmost graphic under a tap.
        mark->GetComponent<Image>()->SetRaycastTarget(false);
        field = box->AddComponent<InputField>();
        field->textComponent = Ref<Text>(text);
        field->placeholder = Ref<Graphic>(hint->GetComponent<Text>());
        field->caret = Ref<Graphic>(mark->GetComponent<Image>());
        field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
        // Gives a tap outside the field something to hit: this box spans y -350 to -250, well
        // clear of the field at 170 to 230.
        Box("Elsewhere", nullptr, {0, -300}, {200, 100});
        Step();
    }
    void TapField() {
        // The point must stay the centre given to the field's box in the constructor.
        PointerInput::Tap(ScreenAt({0, 200}));
        Step();
    }
    void TapElsewhere() {
        PointerInput::Tap(ScreenAt({0, -300}));
        Step();
    }
    void Type(const std::string& t) {
        TextInput::QueueText(t);
        Step();
    }
    void Key(TextKey k) {
        TextInput::QueueKey(k);
        Step();
    }
    // Reads the active flag of the placeholder's object, since the field hides the hint by
    // deactivating it, whereas the caret is hidden by disabling its graphic.
    bool PlaceholderShows() const { return field->placeholder->sceneObject()->activeSelf(); }

    Text* text = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingReachesTheFieldOnlyWhileATapHasFocusedIt) {
    // Text that arrives without focus must be dropped and not kept for later: were it held back,
    // the typing after the tap would give "1212速".
    Type("12");
    EXPECT_EQ(field->text(), "") << "an unfocused field takes nothing";
    EXPECT_TRUE(PlaceholderShows());
    TapField();
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(PlaceholderShows());
    EXPECT_TRUE(field->caretVisible());
    Type("12");
    Type("速");
    EXPECT_EQ(field->text(), "12速");
    EXPECT_EQ(text->text(), "12速");
    // The caret counts characters: 速 takes three bytes in UTF-8, so a byte position would read 5
    // here.
    EXPECT_EQ(field->caretPosition(), 3u);
    TapElsewhere();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->caretVisible());
    EXPECT_EQ(ended, (std::vector<std::string>{"12速"}));
    Type("9");
    EXPECT_EQ(field->text(), "12速");
}

TEST_F(InputFieldTest, TheCaretMovesEditsWhereItIsAndBlinks) {
    TapField();
    Type("abcd");
    const float endX = field->caret->rectTransform()->anchoredPosition().x;
    Key(TextKey::Left);
    Key(TextKey::Left);
    EXPECT_EQ(field->caretPosition(), 2u);
    EXPECT_LT(field->caret->rectTransform()->anchoredPosition().x, endX) << "the caret follows its place";
    // The caret stands between b and c. X goes in there and moves it on to 3, Backspace then takes
    // X away again, and Delete removes the c behind the caret, which leaves "abd".
    Type("X");
    EXPECT_EQ(field->text(), "abXcd");
    Key(TextKey::Backspace);
    Key(TextKey::Delete);
    EXPECT_EQ(field->text(), "abd");
    Key(TextKey::Home);
    Key(TextKey::Backspace);  // nothing before the start
    Key(TextKey::End);
    Key(TextKey::Delete);     // nothing after the end
    EXPECT_EQ(field->text(), "abd");
    EXPECT_EQ(field->caretPosition(), 3u);
    // Lit for the first half second after an edit, dark for the next.
    Step(static_cast<int>(InputField::kCaretBlinkSeconds * 30) + 2);
    EXPECT_FALSE(field->caretVisible());
    EXPECT_FALSE(field->caret->enabled());
    // With half a second and 30 steps to the second, the wait above is 17 steps, two past the
    // switch, so rounding cannot decide the outcome. These 15 more end about as far past the next
    // switch.
    Step(static_cast<int>(InputField::kCaretBlinkSeconds * 30));
    EXPECT_TRUE(field->caretVisible());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    TapField();
    Type("速度快慢");
    EXPECT_EQ(field->text(), "速度快");
    // Two characters remain, so only one more fits: the 1 is kept and the 2 is cut.
    Key(TextKey::Backspace);
    Type("12");
    EXPECT_EQ(field->text(), "速度1");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc") << "a set text is cut as typed text is";
}

TEST_F(InputFieldTest, AnIntegerFieldTakesDigitsAndOneLeadingMinus) {
    field->contentType = InputField::ContentType::IntegerNumber;
    TapField();
    // Filtering works character by character: a refused character is skipped and the rest of the
    // input still goes in, as in "1.5", which becomes "15". A minus is kept only as the first
    // character, so "5-" loses it and "--7" keeps one.
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"12a3", "123"}, {"-5", "-5"}, {"5-", "5"}, {"--7", "-7"}, {"1.5", "15"}, {"速 9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
    field->SetText("-3");
    Key(TextKey::Home);
    Type("4");
    EXPECT_EQ(field->text(), "-3") << "nothing goes before the sign";
}

TEST_F(InputFieldTest, SubmitEndsTheEditAndControlCharactersAreDropped) {
    TapField();
    Type("a\tb\nc");
    // The newline inside typed text is dropped like the tab and does not submit; c still arrives
    // after it. Ending the edit takes the Submit key.
    EXPECT_EQ(field->text(), "abc");
    Key(TextKey::Submit);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

// A script focuses the field with a tap and types in the same frame: the tap is handled first.
TEST_F(InputFieldTest, ATouchScriptTapsAndTypes) {
    // The script counts y from the top of the 1334-high screen: the field's centre is 867 above
    // the bottom, and 1334 - 867 = 467. The text goes from "4 2" to "4 " by the backspace, then to
    // "4 7", and enter ends the edit in the fourth frame.
    std::vector<std::string> errors;
    std::optional<TouchScript> script =
        TouchScript::Parse("1 tap 375 467\n1 text 4 2\n2 key backspace\n3 text 7\n4 key enter\n", "s", errors);
    // The streamed message is evaluated only when the assertion fails, so an empty error list does
    // no harm on success.
    ASSERT_TRUE(script) << errors.front();
    TouchScriptPlayer player(std::move(*script));
    player.Attach(engine);
    Step(4);
    EXPECT_EQ(field->text(), "4 7");
    EXPECT_EQ(ended, (std::vector<std::string>{"4 7"}));
}

TEST_F(InputFieldTest, AFieldDestroyedWhileFocusedTakesNoMoreText) {
    TapField();
    Type("1");
    // From here on the test asks only the event system and no longer reads through the field
    // pointer.
    SceneObject::Destroy(field->sceneObject());
    Step();
    Type("2");  // the event system's selection reads as null now
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine
