// A recorded session's file: the header and the checksum lines read back to what was written, events
// and sums merged by frame; a misplaced or malformed header or checksum is a bad line like any other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/TouchScript.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// The name given here starts every error text, which is why the expected messages below begin with
// s.session and a line number.
std::optional<TouchScript> Read(const std::string& text, Lines& errors) {
    return TouchScript::Parse(text, "s.session", errors);
}

TEST(SessionScriptTest, WrittenSessionsReadBackToTheSameHeaderEventsAndSums) {
    // The seed is the largest 32-bit value, 2^32 - 1; a case further down shows that one more is
    // refused.
    const SessionHeader header{4'294'967'295u, 1'718'474'400, 5400};
    // Holds two events in one frame, whose order must survive, and values such as 0.1 and 1/3 that
    // binary floats cannot hold exactly.
    const std::vector<TouchEvent> events = {{1, TouchAction::Down, {0.0f, 1334.0f}},
                                            {1, TouchAction::Up, {750.0f, 0.0f}},
                                            {7, TouchAction::Move, {12.5f, 0.1f}},
                                            {7, TouchAction::Tap, {1.0f / 3.0f, 666.66f}},
                                            {90, TouchAction::Up, {375.0f, 667.0f}}};
    // Covers the ends of the 64-bit range and a sum with a leading zero, which is written padded
    // to sixteen digits.
    const std::vector<StateSum> sums = {{1, 0}, {7, 0xffff'ffff'ffff'ffffull}, {8, 0x0123'4567'89ab'cdefull}};
    const std::string text = TouchScript::Write(header, events, sums);
    Lines errors;
    const std::optional<TouchScript> script = Read(text, errors);
    ASSERT_TRUE(script) << errors.front() << "\n" << text;
    EXPECT_EQ(script->header(), header);
    EXPECT_EQ(script->sums(), sums);
    EXPECT_EQ(script->events(), events) << text;  // exactly: a replay delivers the recorded points
    // A frame's events come before its sum, and the header first.
    EXPECT_EQ(text.substr(0, text.find('\n')), "session seed 4294967295 start 1718474400 frames 5400");
    // Comparing positions in the text checks the merge: events and sums are interleaved by frame,
    // not written as two blocks, so the sum of frame 8 stands before the event of frame 90.
    EXPECT_LT(text.find("7 move 12.5 0.1"), text.find("7 sum ffffffffffffffff"));
    EXPECT_LT(text.find("7 sum ffffffffffffffff"), text.find("8 sum 0123456789abcdef"));
    EXPECT_LT(text.find("8 sum"), text.find("90 up 375 667"));
}

// Every float of a pixel grid's worth of fractions reads back as itself, whole values as plain digits.
TEST(SessionScriptTest, EveryCoordinateReadsBackExactly) {
    std::vector<TouchEvent> events;
    for (int i = 0; i <= 3000; ++i) {
        const float v = static_cast<float>(i) * (750.0f / 3000.0f) / 1.37f;
        // Pairs each value with the next float towards zero. Written with too few digits, the two
        // would read back as the same number. At zero both are zero.
        events.push_back({1, TouchAction::Move, {v, std::nextafter(v, 0.0f)}});
    }
    // The largest float below 750, which must not be rounded up to the edge in the text.
    events.push_back({2, TouchAction::Move, {std::nextafter(750.0f, 0.0f), 1334.0f}});
    Lines errors;
    const std::optional<TouchScript> script = Read(TouchScript::Write({1, 0, 2}, events, {}), errors);
    ASSERT_TRUE(script) << errors.front();
    EXPECT_EQ(script->events(), events);
    const std::string plain = TouchScript::Write({1, 0, 1}, {{1, TouchAction::Tap, {375.0f, 12.5f}}}, {});
    // The newlines on both sides pin the whole line, so 375 must appear without a decimal point or
    // trailing zeros.
    EXPECT_NE(plain.find("\n1 tap 375 12.5\n"), std::string::npos) << plain;
}

TEST(SessionScriptTest, AScriptWithoutHeaderHasNoneAndCommentsMayComeFirst) {
    Lines errors;
    // An event line alone is a valid script; the header is then empty rather than filled with
    // defaults.
    const std::optional<TouchScript> plain = Read("3 tap 1 1\n", errors);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->header());
    EXPECT_TRUE(plain->sums().empty());
    // Comment and blank lines do not count as content, so the header may follow them, whereas an
    // event before it is an error, as a case below shows.
    const std::optional<TouchScript> session =
        Read("# recorded by hand\n\nsession seed 0 start 0 frames 1\n1 sum a\n", errors);
    ASSERT_TRUE(session) << errors.front();
    EXPECT_EQ(session->header(), (SessionHeader{0, 0, 1}));
    // Sums are read as hexadecimal, so the digit a means 10, and short ones need no padding.
    EXPECT_EQ(session->sums(), (std::vector<StateSum>{{1, 0xa}}));
}

TEST(SessionScriptTest, BadHeadersAndChecksumsNameTheirLine) {
    struct Case {
        const char* text;
        // The start of the expected error, so a case may quote just the part that identifies it.
        const char* says;
    };
    const Case cases[] = {
        {"session seed 1 start 2\n",
         "s.session:1: a session header reads 'session seed N start UNIX frames N'"},
        {"session frames 1 seed 1 start 2\n", "s.session:1: a session header reads"},
        {"session seed 4294967296 start 0 frames 1\n", "s.session:1: seed '4294967296' is larger than"},
        {"session seed 1 start -5 frames 1\n", "s.session:1: start '-5' may hold only"},
        {"session seed 1 start 0 frames 0\n", "s.session:1: frames '0' is smaller than"},
        {"1 tap 1 1\nsession seed 1 start 0 frames 9\n",
         "s.session:2: the session header comes once, before"},
        {"session seed 1 start 0 frames 9\nsession seed 1 start 0 frames 9\n",
         "s.session:2: the session header"},
        {"1 sum 12345678901234567\n", "s.session:1: checksum '12345678901234567' is not 1 to 16 hexadecimal"},
        {"1 sum 12g\n", "s.session:1: checksum '12g' is not 1 to 16 hexadecimal digits"},
        {"1 sum -1\n", "s.session:1: checksum '-1' is not"},
        {"1 sum\n", "s.session:1: a checksum reads 'FRAME sum HEX'"},
        {"1 sum 1 2\n", "s.session:1: a checksum reads 'FRAME sum HEX'"},
        {"0 sum 1\n", "s.session:1: frame '0' is smaller than"},
        {"5 tap 1 1\n4 sum 1\n", "s.session:2: frame 4 comes after frame 5 (line 1)"},
        {"5 sum 1\n4 tap 1 1\n", "s.session:2: frame 4 comes after frame 5 (line 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lines errors;
        EXPECT_FALSE(Read(c.text, errors));
        // Exactly one error for each text, and the assertion keeps the next line from indexing an
        // empty list.
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix.
        EXPECT_EQ(errors[0].rfind(c.says, 0), 0u) << errors[0];
    }
}

}  // namespace
}  // namespace engine
