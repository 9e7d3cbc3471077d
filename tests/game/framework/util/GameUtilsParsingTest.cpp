// Number lists from JSON, hex colours, digits inside texts, Chinese characters.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/util/GameUtils.h"
#include "support/LogCapture.h"

namespace {

using IntLists = std::vector<std::vector<int32_t>>;
using FloatLists = std::vector<std::vector<float>>;

// These tests cover reading values out of text: nested number lists from JSON, colours from hex
// digits, an integer from the digits in a string, and a check for Chinese characters. The list
// readers treat two kinds of failure differently: valid JSON of another shape fails quietly, while
// malformed text or a wrong inner element also logs one error, which LogCapture counts. The Try
// forms report success and clear the list on failure; the plain forms return the list, empty on
// failure. Output variables start with a marker value to show that they are overwritten.
TEST(GameUtilsJsonListTest, ReadsInnerArraysAndSkipsOtherElements) {
    IntLists lists{{9}};
    EXPECT_TRUE(GameUtils::TryJsonToDListForInt("[[1,2],3,[4]]", lists));
    EXPECT_EQ(lists, (IntLists{{1, 2}, {4}}));
    EXPECT_TRUE(GameUtils::TryJsonToDListForInt(" [[1,2],[3,4,5],[],{\"a\":1},\"x\",null] ", lists));
    EXPECT_EQ(lists, (IntLists{{1, 2}, {3, 4, 5}, {}}));
    EXPECT_TRUE(GameUtils::TryJsonToDListForInt("[]", lists));
    EXPECT_TRUE(lists.empty());
}

// One capture spans the whole loop, so the final count proves that none of the texts logged an
// error. Empty and blank texts belong to the quiet group too.
TEST(GameUtilsJsonListTest, NonArrayTopLevelAnswersFalseQuietly) {
    testsupport::LogCapture log;
    for (const char* text : {"{\"a\":[1]}", "5", "\"[[1]]\"", "null", "", "   "}) {
        IntLists lists{{9}};
        EXPECT_FALSE(GameUtils::TryJsonToDListForInt(text, lists)) << text;
        EXPECT_TRUE(lists.empty()) << text;
    }
    EXPECT_EQ(log.errors.size(), 0u);
}

TEST(GameUtilsJsonListTest, MalformedTextOrUnfitElementsAreLoggedAndFail) {
    for (const char* text : {"[[1,2]", "[[1,2]]x", "[[1,\"2\"]]", "[[1,true]]", "[[1,[2]]]", "[[1.5]]", "[[null]]"}) {
        // A new capture for each text lets the check ask for exactly one error per failure. The
        // valid numbers before a bad element are discarded as well.
        testsupport::LogCapture log;
        IntLists lists{{9}};
        EXPECT_FALSE(GameUtils::TryJsonToDListForInt(text, lists)) << text;
        EXPECT_TRUE(lists.empty()) << text;
        EXPECT_EQ(log.errors.size(), 1u) << text;
    }
}

TEST(GameUtilsJsonListTest, IntsKeepTheirLowThirtyTwoBits) {
    IntLists lists;
    // 4294967297 is 2^32 + 1 and keeps 1; 2147483648 is 2^31 and reads as INT32_MIN; 2^64 - 1 has
    // all low bits set and reads as -1. The 3.0 is accepted because it is whole, unlike 1.5 in the
    // test above.
    ASSERT_TRUE(GameUtils::TryJsonToDListForInt("[[4294967297,-4294967297,2147483648,18446744073709551615,3.0]]", lists));
    EXPECT_EQ(lists, (IntLists{{1, -1, INT32_MIN, -1, 3}}));
}

TEST(GameUtilsJsonListTest, FloatListsTakeAnyNumber) {
    FloatLists lists;
    // The 7 outside an inner array is skipped. 1e300 is beyond the float range and becomes
    // infinity with its sign, without failing the list.
    ASSERT_TRUE(GameUtils::TryJsonToDListForFloat("[[1,2.5],[-0.25],7,[1e300,-1e300]]", lists));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(lists, (FloatLists{{1.0f, 2.5f}, {-0.25f}, {inf, -inf}}));
    EXPECT_EQ(GameUtils::JsonToDListForFloat("{}"), FloatLists{});
    // Starts after the "{}" call, so the one error counted below comes from the string inside the
    // inner array.
    testsupport::LogCapture log;
    EXPECT_EQ(GameUtils::JsonToDListForFloat("[[1,\"x\"]]"), FloatLists{});
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(GameUtilsJsonListTest, PlainFormsReturnTheList) {
    EXPECT_EQ(GameUtils::JsonToDListForInt("[[1,2],[3]]"), (IntLists{{1, 2}, {3}}));
    EXPECT_EQ(GameUtils::JsonToDListForInt("{}"), IntLists{});
}

TEST(GameUtilsHexColorTest, WithOrWithoutHash) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Each pair of digits is divided by 255: E9 is 233. A fourth pair is the alpha, so 01 gives 1
    // / 255; without it the alpha is 1. The three-digit form is accepted after a hash.
    for (const Case& c : {Case{"E96160", {233 / 255.0f, 97 / 255.0f, 96 / 255.0f, 1}},
                          Case{"#FFFFFF00", {1, 1, 1, 0}}, Case{"00000001", {0, 0, 0, 1 / 255.0f}},
                          Case{"#000", {0, 0, 0, 1}}}) {
        const engine::Color got = GameUtils::ConverHexToColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.text;
    }
}

TEST(GameUtilsHexColorTest, UnparsableTextGivesWhite) {
    // Five digits match none of the accepted lengths, and just one leading hash is allowed.
    for (const char* text : {"", "#", "nonsense", "12345", "##FFFFFF", "GGGGGG"}) {
        EXPECT_EQ(GameUtils::ConverHexToColor(text), engine::Color::White()) << text;
    }
}

TEST(GameUtilsExtractNumberTest, ReadsTheDigitsInsideTheText) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Digits are joined across the letters between them, so "a1b2" gives 12, and a minus sign is
    // ignored. A value above INT32_MAX fails, as does a text without ASCII digits; full-width
    // digits do not count.
    for (const Case& c : {Case{"phase12", true, 12}, Case{"a1b2", true, 12}, Case{"abc", false, 0}, Case{"", false, 0},
                          Case{"x99999999999", false, 0}, Case{"2147483647", true, INT32_MAX},
                          Case{"2147483648", false, 0}, Case{"-5", true, 5}, Case{"007", true, 7},
                          Case{"第3阶段", true, 3}, Case{"１２", false, 0}}) {
        // Starts at -1 so the check below shows that a failed call sets the result to 0 instead of
        // leaving it alone.
        int32_t result = -1;
        EXPECT_EQ(GameUtils::ExtractNumberFromString(c.text, result), c.ok) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }
}

// The range runs from U+4E00 to U+9FBB inclusive, and one such character anywhere in the text is
// enough. Broken UTF-8 neither counts as a match nor stops the search for later characters.
TEST(GameUtilsChineseTest, FindsCharactersOfTheUnifiedRange) {
    EXPECT_TRUE(GameUtils::ContainChinese("驾校"));
    EXPECT_TRUE(GameUtils::ContainChinese("level 一"));
    EXPECT_TRUE(GameUtils::ContainChinese("\xE9\xBE\xBB"));   // U+9FBB, the last one
    EXPECT_FALSE(GameUtils::ContainChinese("\xE9\xBE\xBC"));  // U+9FBC, just past it
    EXPECT_FALSE(GameUtils::ContainChinese("\xE4\xB7\xBF"));  // U+4DFF, just before
    EXPECT_FALSE(GameUtils::ContainChinese("abc 123"));
    EXPECT_FALSE(GameUtils::ContainChinese("，。！"));      // punctuation is not a character of the range
    EXPECT_FALSE(GameUtils::ContainChinese(""));
    EXPECT_FALSE(GameUtils::ContainChinese("\xE4\xB8"));    // truncated sequence
    EXPECT_TRUE(GameUtils::ContainChinese("\xFF\x80一"));   // invalid bytes before a valid character
}

}  // namespace
