// Typing tweens: which text shows after n characters, with rich-text tags, CJK text, an old text
// being typed over, and scrambling; and the tween itself on a Text.
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"
#include "engine/tween/TextTweens.h"
#include "engine/tween/TextTyping.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::string Typed(std::string_view start, std::string_view end, int n, bool rich,
                  ScrambleMode scramble = ScrambleMode::None, std::string_view chars = {}) {
    std::string out;
    TextTyping::Compose(out, start, end, n, rich, scramble, chars, [](int) { return 0; });
    return out;
}

TEST(TextTypingTest, PartialTexts) {
    struct Case {
        const char* start;
        const char* end;
        int typed;
        bool rich;
        const char* expected;
    };
    const Case cases[] = {
        {"", "hello", 0, true, ""},
        {"", "hello", 3, true, "hel"},
        {"", "hello", 9, true, "hello"},
        {"", "你好世界", 2, true, "你好"},  // characters, not bytes
        {"", "<color=#FF0000>ab</color>c", 1, true, "<color=#FF0000>a</color>"},
        {"", "<color=#FF0000>ab</color>c", 2, true, "<color=#FF0000>ab</color>"},
        {"", "<b>x<size=40>yz</size></b>", 2, true, "<b>x<size=40>y</size></b>"},
        {"", "<color=#FF0000>ab</color>c", 1, false, "<"},  // tags are text without rich text
        {"", "a<3b", 2, true, "a<"},                       // not a tag
        {"abcdef", "XYZ", 1, true, "Xbc"},                 // the old text fills up to the new length
        {"ab", "XYZW", 1, true, "Xb"},
        {"<b>ab</b>cd", "XYZ", 1, true, "Xbc"},
        {"", "<b>done</b>", 4, true, "<b>done</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.end) + " @" + std::to_string(c.typed));
        EXPECT_EQ(Typed(c.start, c.end, c.typed, c.rich), c.expected);
    }
}

TEST(TextTypingTest, VisibleCountSkipsTagsOnlyWithRichText) {
    EXPECT_EQ(TextTyping::VisibleCount("<color=#FFF>考试</color>ok", true), 4);
    EXPECT_EQ(TextTyping::VisibleCount("<b>a</b>", false), 8);
    EXPECT_EQ(TextTyping::VisibleCount("", true), 0);
}

TEST(TextTypingTest, ScrambleFillsTheRestWithCharactersOfTheSet) {
    EXPECT_EQ(Typed("", "abcd", 1, true, ScrambleMode::Numerals), "a000");
    EXPECT_EQ(Typed("", "abc", 0, true, ScrambleMode::Custom, "字"), "字字字");
    EXPECT_EQ(Typed("", "abc", 0, true, ScrambleMode::Custom, ""), "");
}

class TextTweenTest : public TweenFixture {};

TEST_F(TextTweenTest, TypesOneCharacterPerShareOfTheDurationAndEndsOnTheEndText) {
    auto* text = SceneObject::Create("Label", nullptr, true)->AddComponent<engine::Text>();
    const std::string line = "<color=#FFCC00>欢迎</color>来到驾校";
    int completions = 0;
    TextTweens::Type(text, line, 0.6f).SetEase(Ease::Linear).OnComplete(engine::Owner::None(), [&] {
        ++completions;
    });
    Frames(2);  // 1/9 of the time: no character yet (each takes 0.1 s)
    EXPECT_EQ(text->text(), "");
    Frames(2);
    EXPECT_EQ(text->text(), "<color=#FFCC00>欢</color>");
    Frames(6);
    EXPECT_EQ(text->text(), "<color=#FFCC00>欢迎</color>来");
    Frames(6);
    EXPECT_EQ(text->text(), "<color=#FFCC00>欢迎</color>来到驾");
    Frames(3);
    EXPECT_EQ(text->text(), line);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine
