// Composite patterns: item substitution, alignment, escaped braces, and malformed input copied through.
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "tests/engine/math/DecimalTestSupport.h"

namespace engine {
namespace {

TEST(FormatTest, SubstitutesItemsOfEveryArgumentKind) {
    EXPECT_EQ(Format("屏幕尺寸:{0}x{1}", 750, 1334), "屏幕尺寸:750x1334");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, false, 'c', std::string("text")), "True False c text");
    EXPECT_EQ(Format("{0}|{1}|{2}", 0.1f, 2.5, Dec("1.50")), "0.1|2.5|1.50");
    // The cast gives the null pointer the type of a C string; such an argument prints as nothing.
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, AppliesItemFormats) {
    EXPECT_EQ(Format("通过率：{0:p0}    教练加成：{1:p0}", 0.3, 0.05f), "通过率：30%    教练加成：5%");
    EXPECT_EQ(Format("A级:{0:F1}倍", 1.5f), "A级:1.5倍");
    EXPECT_EQ(Format("{0:F0}KM", 12.6), "13KM");
    // A colon with nothing after it means the same as no format at all.
    EXPECT_EQ(Format("离开倒计时：{0:}s", 12), "离开倒计时：12s");
    // One argument may serve several items, each with its own format: 1.235 rounds to 1 under "N0"
    // and to 1.24 under the picture.
    EXPECT_EQ(Format("{0:N0} / {0:#0.##}", Decimal(1235) / 1000), "1 / 1.24");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 7), "05:07");
}

// A positive width pads on the left, a negative one on the right. The two Chinese characters take
// six bytes in UTF-8, so a width counted in bytes would add no blanks, where four code points need
// two.
TEST(FormatTest, AlignsByCodePoints) {
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,4}]", "中文"), "[  中文]");
    // The width applies to the formatted text: "1,234" already fills five places, although the
    // number has four digits.
    EXPECT_EQ(Format("[{0,5:N0}]", 1234), "[1,234]");
    // The width is a minimum; longer text is never cut.
    EXPECT_EQ(Format("[{0,2}]", "toolong"), "[toolong]");
    // Blanks around the index and the alignment are skipped: 7 becomes "07", then one blank fills
    // the third place.
    EXPECT_EQ(Format("[{0 , -3 :D2}]", 7), "[07 ]");
}

struct PatternCase {
    const char* pattern;
    const char* expected;
};

class MalformedPatternTest : public ::testing::TestWithParam<PatternCase> {};

// Two arguments are always supplied: "A" and 7.
TEST_P(MalformedPatternTest, CopiesWhatIsNotAnItem) {
    EXPECT_EQ(Format(GetParam().pattern, "A", 7), GetParam().expected);
}

// A failed item gives up only its own opening part, and reading goes on from there: in "{0:{1}}"
// the inner brace ends the first attempt, so "{0:" is copied, {1} becomes 7 and the last brace
// stands alone. In "{1:N0}}}" the first closing brace ends the item and the other two make one.
// Index 2 is already out of range with two arguments. The long index exceeds 64 bits and has to be
// refused, not wrapped round to a valid one.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPatternTest,
    ::testing::Values(PatternCase{"{{0}}", "{0}"}, PatternCase{"{{{0}}}", "{A}"}, PatternCase{"{0}}", "A}"},
                      PatternCase{"}", "}"}, PatternCase{"{", "{"}, PatternCase{"{}", "{}"},
                      PatternCase{"x{", "x{"}, PatternCase{"{0", "{0"}, PatternCase{"{0:N0", "{0:N0"},
                      PatternCase{"{abc}", "{abc}"}, PatternCase{"{5}", "{5}"}, PatternCase{"{2}{1}", "{2}7"},
                      PatternCase{"{-1}", "{-1}"}, PatternCase{"{0,}", "{0,}"}, PatternCase{"{0,x}", "{0,x}"},
                      PatternCase{"{0,99999}", "{0,99999}"},
                      PatternCase{"{99999999999999999999}", "{99999999999999999999}"},
                      PatternCase{"{0:{1}}", "{0:7}"}, PatternCase{"{1:N0}}}", "7}"},
                      PatternCase{"}}{{", "}{"}, PatternCase{"{ {0} }", "{ A }"},
                      PatternCase{"{0 1}", "{0 1}"}, PatternCase{"{1,}", "{1,}"},
                      PatternCase{"{\xE4\xB8\xAD}", "{\xE4\xB8\xAD}"}));

// Without arguments no item can resolve, so the output is the pattern with doubled braces undoubled.
std::string Unescape(const std::string& pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        out += pattern[i];
        // Pairs are taken from the left and both braces are used up, so three in a row give two:
        // one for the pair and one for the brace left over.
        if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() &&
            pattern[i + 1] == pattern[i])
            ++i;
    }
    return out;
}

std::string RandomPattern(std::mt19937& random, const std::string& alphabet) {
    std::uniform_int_distribution<size_t> length(0, 24);
    // The alphabet must not be empty, or the upper bound wraps round to the largest size_t. A
    // character listed twice is drawn twice as often, which is why the callers repeat the braces.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string pattern;
    for (size_t n = length(random); n > 0; --n) pattern += alphabet[pick(random)];
    return pattern;
}

TEST(FormatFuzzTest, RandomPatternsWithoutArgumentsOnlyUnescapeBraces) {
    std::mt19937 random(20240305);
    for (int i = 0; i < 5000; ++i) {
        const std::string pattern = RandomPattern(random, "{}{}01:,-N# x");
        ASSERT_EQ(Format(pattern), Unescape(pattern)) << '"' << pattern << '"';
    }
}

// With no digit in the alphabet no index can be read, so both arguments must stay unused however
// braces, commas and colons fall.
TEST(FormatFuzzTest, RandomPatternsWithoutIndexDigitsIgnoreTheArguments) {
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        const std::string pattern = RandomPattern(random, "{}{}:,-N#x .%");
        ASSERT_EQ(Format(pattern, 1.5, Dec("2")), Unescape(pattern)) << '"' << pattern << '"';
    }
}

// Random sequences of pieces whose outputs are known; the pieces never merge into a different item
// (no piece ends with an opening brace or is a lone closing one), so the output is the concatenation of their
// outputs.
TEST(FormatFuzzTest, RandomMixesOfItemsAndJunkComposePiecewise) {
    struct Piece {
        const char* pattern;
        const char* output;
    };
    // The outputs follow from the five arguments passed below. {9} lies past them and {x} and {0,}
    // are malformed, so all three are copied; -0.005 under "F2" is a tie and goes away from zero
    // to -0.01.
    const Piece pieces[] = {{"{0}", "-1234.5678"},
                            {"{0:N2}", "-1,234.57"},
                            {"{1}", "-0.005"},
                            {"{1:F2}", "-0.01"},
                            {"{2,5}", "  -42"},
                            {"{2:D4}", "-0042"},
                            {"{3}", "1E+300"},
                            {"{4,-3}", "s  "},
                            {"{9}", "{9}"},
                            {"{x}", "{x}"},
                            {"{0,}", "{0,}"},
                            {"{{", "{"},
                            {"}}", "}"},
                            {"x", "x"},
                            {"0", "0"},
                            {":", ":"},
                            {"中", "中"}};
    std::mt19937 random(99);
    std::uniform_int_distribution<size_t> count(0, 12);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string pattern;
        std::string expected;
        for (size_t n = count(random); n > 0; --n) {
            const Piece& piece = pieces[pick(random)];
            pattern += piece.pattern;
            expected += piece.output;
        }
        ASSERT_EQ(Format(pattern, -1234.5678, Dec("-0.005"), int64_t{-42}, 1e300, "s"), expected)
            << '"' << pattern << '"';
    }
}

// FormatTo adds to the end and keeps what is there, so a caller reusing the buffer has to clear it
// first; otherwise the second result would read "HP 3/101,000,000".
TEST(FormatTest, AppendsToAReusedBuffer) {
    std::string text = "HP ";
    FormatTo(text, "{0}/{1}", 3, 10);
    EXPECT_EQ(text, "HP 3/10");
    text.clear();
    FormatTo(text, "{0:N0}", Decimal(1000000));
    EXPECT_EQ(text, "1,000,000");
}

}  // namespace
}  // namespace engine
