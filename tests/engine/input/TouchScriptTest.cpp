// Reading touch scripts: the lines that make events, the lines that are ignored, and every kind of bad
// line reported with the file name, its line number and what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/TouchScript.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using Events = std::vector<TouchEvent>;
using Lines = std::vector<std::string>;

// Feeds touch scripts to the reader as text or as files and checks either the events that come out
// or the error lines it appends. Good text goes through Parsed, which demands an empty error list
// and returns the events; bad text goes through Errors, which demands that no script is returned
// and hands back the messages. Both helpers pass the name s.txt, so the expected messages begin
// with it. Loading from disk is tested apart, with real paths inside a temporary folder.
Events Parsed(const std::string& text) {
    Lines errors;
    const std::optional<TouchScript> script = TouchScript::Parse(text, "s.txt", errors);
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Without a script this gives an empty list, so the caller's comparison fails instead of
    // reading an empty optional.
    return script ? script->events() : Events{};
}

// Refusal shows as an empty optional, and the text is printed if a script comes back after all.
// The messages are returned unchecked, so each caller has to test their number and wording.
Lines Errors(const std::string& text) {
    Lines errors;
    EXPECT_FALSE(TouchScript::Parse(text, "s.txt", errors)) << text;
    return errors;
}

TEST(TouchScriptTest, GoodLinesMakeOneEventEach) {
    struct Case {
        const char* text;
        TouchEvent event;
    };
    // The corners 0 0 and 750 1334 both belong to the screen, so the bounds are inclusive at both
    // ends. Frames run up to 100000000, also inclusive.
    const Case cases[] = {
        {"1 tap 375 667", {1, TouchAction::Tap, {375, 667}}},
        {"2 down 0 0", {2, TouchAction::Down, {0, 0}}},
        {"3 move 750 1334", {3, TouchAction::Move, {750, 1334}}},  // the far corner is on the screen
        {"4 up 12.25 0.5", {4, TouchAction::Up, {12.25f, 0.5f}}},
        {"5 tap 750.000 1334.0", {5, TouchAction::Tap, {750, 1334}}},  // the bound with a zero fraction
        {"007 tap 010 020", {7, TouchAction::Tap, {10, 20}}},          // leading zeros are still decimal
        {"100000000 tap 1 1", {100'000'000, TouchAction::Tap, {1, 1}}},
        {"  8\ttap   9\t10  ", {8, TouchAction::Tap, {9, 10}}},  // spaces and tabs around and between
        {"9 tap 1 2\r", {9, TouchAction::Tap, {1, 2}}},          // a line of a CRLF file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing with a whole list of one event also catches a line that makes none or two.
        EXPECT_EQ(Parsed(c.text), Events{c.event});
    }
}

// Typed text takes the rest of its line (inner blanks kept); a key names one editing key.
TEST(TouchScriptTest, TextAndKeyLinesTypeIntoTheFocusedField) {
    // Text and key events carry no position, so they are expected at 0 0.
    TouchEvent typed{4, TouchAction::Text, {0, 0}};
    typed.text = "12 ab";
    TouchEvent cjk{5, TouchAction::Text, {0, 0}};
    cjk.text = "速度";
    TouchEvent erase{6, TouchAction::Key, {0, 0}};
    erase.key = TextKey::Backspace;
    TouchEvent submit{6, TouchAction::Key, {0, 0}};
    submit.key = TextKey::Submit;
    // Blanks after the word text and at the end of the line are dropped, so "  12 ab  " types "12
    // ab". The carriage return of the second line must not become typed text, a tab separates
    // fields as well as a space, and two keys may share frame 6.
    EXPECT_EQ(Parsed("4 text   12 ab  \n5 text 速度\r\n6 key backspace\n6\tkey enter\n"),
              (Events{typed, cjk, erase, submit}));
    struct Case {
        const char* line;
        const char* says;
    };
    // Field counts include the frame and the event word, so "2 key enter now" has 4. Key names
    // match by exact case, which is why 'Enter' is refused, and the frame rule holds for text
    // lines too.
    const Case cases[] = {
        {"2 text", "s.txt:1: needs the characters to type, FRAME text CHARS"},
        {"2 text  \t ", "needs the characters to type"},
        {"2 key", "s.txt:1: needs 3 fields, FRAME key NAME; found 2"},
        {"2 key enter now", "found 4"},
        {"2 key Enter", "s.txt:1: unknown key 'Enter'; give backspace, delete, left, right, home, end or enter"},
        {"0 text 1", "s.txt:1: frame '0' is smaller than 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Lines errors = Errors(c.line);
        ASSERT_EQ(errors.size(), 1u);
        // A search for a part lets each case give only the telling piece of the message.
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

TEST(TouchScriptTest, BlankAndCommentLinesAreIgnoredAndFramesMayRepeat) {
    // "#3 tap 1 1" is a comment although an event follows the sign, and the last line counts
    // without a line end. The two events of frame 3 must keep the order in which they were
    // written.
    const std::string text =
        "# a session\n"
        "\n"
        "   \t\n"
        "  # an indented comment\n"
        "3 down 100 200\n"
        "3 move 110 200\n"
        "#3 tap 1 1\n"
        "4 up 110 200";  // no line end at the end of the file
    EXPECT_EQ(Parsed(text), (Events{{3, TouchAction::Down, {100, 200}},
                                    {3, TouchAction::Move, {110, 200}},
                                    {4, TouchAction::Up, {110, 200}}}));
    // Empty text and text of comments alone give no events and, through Parsed, no errors either.
    EXPECT_TRUE(Parsed("").empty());
    EXPECT_TRUE(Parsed("# nothing\n\n").empty());
}

// Each bad line comes third, after a comment and a good line, so its number counts every line.
TEST(TouchScriptTest, ABadLineIsReportedWithItsNumberAndWhatIsWrong) {
    struct Case {
        const char* line;
        const char* says;
    };
    // A '#' after the fields starts no comment: "2 tap 1 1 # there" is counted as 6 fields. Digits
    // beyond the range of integer types are reported as too large, not as malformed. The form is
    // checked as written, so '-0' is refused although its value would be in range, and so are
    // 'nan', 'inf', exponents and hexadecimal.
    const Case cases[] = {
        {"2 press 1 1", "s.txt:3: unknown event 'press'; give down, move, up, tap, text or key"},
        {"2 TAP 1 1", "s.txt:3: unknown event 'TAP'"},
        {"2 tap 1", "s.txt:3: needs 4 fields, FRAME down|move|up|tap X Y; found 3"},
        {"tap", "s.txt:3: needs 4 fields, FRAME down|move|up|tap X Y; found 1"},
        {"2 tap 1 1 1", "s.txt:3: needs 4 fields, FRAME down|move|up|tap X Y; found 5"},
        {"2 tap 1 1 # there", "found 6"},
        {"0 tap 1 1", "s.txt:3: frame '0' is smaller than 1"},
        {"-2 tap 1 1",
         "s.txt:3: frame '-2' may hold only the digits 0-9; give a whole number from 1 to 100000000"},
        {"+2 tap 1 1", "frame '+2' may hold only the digits 0-9"},
        {"2.0 tap 1 1", "frame '2.0' may hold only the digits 0-9"},
        {"2e1 tap 1 1", "frame '2e1' may hold only the digits 0-9"},
        {"0x2 tap 1 1", "frame '0x2' may hold only the digits 0-9"},
        {"100000001 tap 1 1", "s.txt:3: frame '100000001' is larger than 100000000"},
        {"99999999999999999999999 tap 1 1", "is larger than 100000000"},
        {"2 tap 751 1", "s.txt:3: x '751' is larger than 750"},
        {"2 tap 750.01 1", "x '750.01' is larger than 750"},
        {"2 tap 1 1334.5", "s.txt:3: y '1334.5' is larger than 1334"},
        {"2 tap 1 99999999999999999999", "y '99999999999999999999' is larger than 1334"},
        {"2 tap -1 1", "s.txt:3: x '-1' may hold only the digits 0-9 and one point between digits"},
        {"2 tap 1 -0", "y '-0' may hold only the digits 0-9"},
        {"2 tap .5 1", "x '.5' may hold only the digits 0-9"},
        {"2 tap 5. 1", "x '5.' may hold only the digits 0-9"},
        {"2 tap 1.2.3 1", "x '1.2.3' may hold only the digits 0-9"},
        {"2 tap 1,5 1", "x '1,5' may hold only the digits 0-9"},
        {"2 tap 1e2 1", "x '1e2' may hold only the digits 0-9"},
        {"2 tap nan 1", "x 'nan' may hold only the digits 0-9"},
        {"2 tap inf 1", "x 'inf' may hold only the digits 0-9"},
        {"2 tap 0x10 1", "x '0x10' may hold only the digits 0-9"},
        {"1 tap 1 1", "s.txt:3: frame 1 comes after frame 2 (line 2); frames may not go backwards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The closing line is good and its frame is later than 2, so it must not add a second
        // error to the one under test.
        const Lines errors = Errors("# header\n2 tap 5 5\n" + std::string(c.line) + "\n3 tap 5 5\n");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

TEST(TouchScriptTest, EveryBadLineIsReportedAndOrderIsCheckedAgainstTheLastGoodLine) {
    const Lines errors = Errors(
        "5 tap 1 1\n"
        "6 tap 999 1\n"  // bad, and its frame does not count
        "5 tap 1 1\n"    // not backwards: the last good frame is 5
        "4 tap 1 1\n"
        "\r\n"
        "7 hold 1 1\r\n");
    EXPECT_EQ(errors, (Lines{"s.txt:2: x '999' is larger than 750",
                             "s.txt:4: frame 4 comes after frame 5 (line 3); frames may not go backwards",
                             "s.txt:6: unknown event 'hold'; give down, move, up, tap, text or key"}));
}

TEST(TouchScriptTest, AFloodOfBadLinesIsCutShortAndLongFieldsAreQuotedInPart) {
    std::string text;
    // Each "x" is a bad line of its own, so the input holds five more errors than the limit.
    for (size_t i = 0; i < TouchScript::kMaxReported + 5; ++i) text += "x\n";
    const Lines errors = Errors(text);
    // The limit covers the messages for single lines; the closing summary comes on top of it and
    // carries no line number.
    ASSERT_EQ(errors.size(), TouchScript::kMaxReported + 1);
    EXPECT_EQ(errors.back(), "s.txt: 5 more bad lines not shown");

    const Lines one = Errors("1 " + std::string(500, 'q') + " 1 1");
    ASSERT_EQ(one.size(), 1u);
    // Of the 500 characters the message quotes 40 and then three dots, so a huge field cannot
    // flood the report.
    EXPECT_EQ(one[0], "s.txt:1: unknown event '" + std::string(40, 'q') + "...'; give down, move, up, tap, text or key");
}

TEST(TouchScriptTest, LoadReadsAFileAndNamesWhatCannotBeRead) {
    testsupport::TempFolder folder;
    const std::string path = folder / "taps.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << "# taps\n2 tap 10 20\n";
    Lines errors;
    const std::optional<TouchScript> script = TouchScript::Load(path, errors);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->events(), (Events{{2, TouchAction::Tap, {10, 20}}}));
    EXPECT_TRUE(errors.empty());

    std::ofstream(path) << "2 tap 10 20\n2 tap 10\n";
    EXPECT_FALSE(TouchScript::Load(path, errors));
    EXPECT_EQ(errors, (Lines{path + ":2: needs 4 fields, FRAME down|move|up|tap X Y; found 3"}));

    // Emptying the list keeps the comparison of all errors about the next call alone.
    errors.clear();
    EXPECT_FALSE(TouchScript::Load(folder / "missing.txt", errors));
    EXPECT_EQ(errors, (Lines{folder / "missing.txt" + ": cannot be read: No such file or directory"}));

    errors.clear();
    // A folder exists but holds no script, and it gets its own wording instead of the message for
    // a missing file.
    EXPECT_FALSE(TouchScript::Load(folder.str(), errors));
    EXPECT_EQ(errors, (Lines{folder.str() + ": cannot be read: is a folder, not a touch script"}));
}

}  // namespace
}  // namespace engine
