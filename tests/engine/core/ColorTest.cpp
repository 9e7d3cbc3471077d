// HTML colour notation and colour blending.
#include <gtest/gtest.h>

#include "engine/core/Color.h"

namespace engine {
namespace {

// Each case pairs a text with the colour it must parse to, and a parameterized test runs once per
// case. Separate tests cover texts that must be refused and the blending of two colours.
struct HtmlCase {
    const char* text;
    Color expected;
};

class HtmlColorTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlColorTest, Parses) {
    Color c = Color::Clear();
    ASSERT_TRUE(Color::TryParseHtmlString(GetParam().text, c)) << GetParam().text;
    EXPECT_FLOAT_EQ(c.r, GetParam().expected.r);
    EXPECT_FLOAT_EQ(c.g, GetParam().expected.g);
    EXPECT_FLOAT_EQ(c.b, GetParam().expected.b);
    EXPECT_FLOAT_EQ(c.a, GetParam().expected.a);
}

// Short forms double each digit: in "#F0A8" the A stands for AA, 170, and the 8 for 88, 136.
// Without alpha digits the alpha is 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, HtmlColorTest,
    ::testing::Values(HtmlCase{"#FF0000", {1, 0, 0, 1}},
                      HtmlCase{"#e96160", {233 / 255.0f, 97 / 255.0f, 96 / 255.0f, 1}},
                      HtmlCase{"#FFFFFF00", {1, 1, 1, 0}}, HtmlCase{"#00000001", {0, 0, 0, 1 / 255.0f}},
                      HtmlCase{"#F0A", {1, 0, 170 / 255.0f, 1}}, HtmlCase{"#F0A8", {1, 0, 170 / 255.0f, 136 / 255.0f}},
                      HtmlCase{"#aBcDeF", {171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1}}));

TEST(HtmlColorRefusalTest, RefusesOtherTextsAndKeepsTheColour) {
    for (const char* bad : {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000000", "#GG0000", "# FF000",
                            "#FF000Z", "red"}) {
        // Set afresh for each text, so a parser that stores channels before it meets the bad digit
        // in "#FF000Z" fails the comparison below.
        Color c{0.25f, 0.5f, 0.75f, 1.0f};
        EXPECT_FALSE(Color::TryParseHtmlString(bad, c)) << bad;
        EXPECT_EQ(c, (Color{0.25f, 0.5f, 0.75f, 1.0f})) << bad;
    }
}

TEST(ColorTest, LerpBlendsEveryComponentAndClamps) {
    const Color from{0, 0, 0, 0};
    const Color to{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    // Without clamping, -1 would give negative components and 2 would give a red of 2.
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
}

}  // namespace
}  // namespace engine
