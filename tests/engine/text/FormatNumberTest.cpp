// Number formats of the game texts: standard ("N0", "F1", "p0", "D2") and pictures ("0", "#0.##"),
// for integers, doubles, floats and exact Decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "tests/engine/math/DecimalTestSupport.h"

namespace engine {
namespace {

// Checks FormatNumber against tables of value, format and exact expected text. Each kind of number
// has its own case struct and empty fixture; the TEST_P body passes a row's value and format to
// FormatNumber, and the instantiations supply the rows, with three tables sharing the body for
// doubles. The kinds stay apart because the argument's type decides the rounding: 0.285 under "P0"
// gives 29% as a Decimal but 28% as a double. Quotients, unsigned limits, floats and arguments
// that are not numbers are checked in plain tests.
struct IntegerCase {
    // Always 64 bits wide, whatever the literal in the row, so -1 under "X" prints sixteen hex
    // digits rather than eight.
    int64_t value;
    const char* format;
    const char* expected;
};

class IntegerFormatTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFormatTest, Formats) {
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().format), GetParam().expected);
}

// "D" counts digits without the sign, so -5 under "D3" is -005. "P" multiplies by 100 before
// grouping. The trailing comma of "#,##0," divides by a thousand and then rounds: 1234567 becomes
// 1234.567, shown as 1,235. A lone "#" shows nothing for zero, and the unknown "Z9" falls back to
// the plain number. The smallest int64_t is here because its magnitude does not fit in int64_t, so
// it cannot simply be negated before its digits are written.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerFormatTest,
    ::testing::Values(IntegerCase{12345, "N0", "12,345"}, IntegerCase{-1234567, "N0", "-1,234,567"},
                      IntegerCase{0, "N0", "0"}, IntegerCase{999, "N0", "999"},
                      IntegerCase{1000, "n0", "1,000"},
                      IntegerCase{std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
                      IntegerCase{5, "N", "5.00"}, IntegerCase{5, "F1", "5.0"}, IntegerCase{-5, "F0", "-5"},
                      IntegerCase{3, "P0", "300%"}, IntegerCase{12345, "p0", "1,234,500%"},
                      IntegerCase{5, "D2", "05"}, IntegerCase{123, "D2", "123"},
                      IntegerCase{-5, "D3", "-005"}, IntegerCase{0, "D", "0"}, IntegerCase{0, "D0", "0"},
                      IntegerCase{7, "d1", "7"}, IntegerCase{255, "X", "FF"}, IntegerCase{255, "x4", "00ff"},
                      IntegerCase{-1, "X", "FFFFFFFFFFFFFFFF"}, IntegerCase{12, "", "12"},
                      IntegerCase{-12, "G", "-12"}, IntegerCase{5, "Z9", "5"}, IntegerCase{7, "0", "7"},
                      IntegerCase{5, "000", "005"}, IntegerCase{1234567, "#,##0", "1,234,567"},
                      IntegerCase{1234567, "#,##0,", "1,235"}, IntegerCase{0, "#", ""},
                      IntegerCase{42, "'#'0", "#42"}, IntegerCase{42, "\\#0", "#42"},
                      IntegerCase{42, "0元", "42元"}, IntegerCase{-42, "0 \"pts\"", "-42 pts"}));

// The table's cases run under the name Table/IntegerFormatTest, so this plain test can use the
// fixture's name without sharing its suite. Both maxima would print as -1 if the value passed
// through int64_t.
TEST(IntegerFormatTest, UnsignedValuesUseTheFullRange) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<uint64_t>::max(), ""), "18446744073709551615");
    EXPECT_EQ(FormatNumber(std::numeric_limits<uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    // uint8_t is usually an alias of unsigned char, yet it must print as a number, unlike the
    // plain char in NonNumericFormatTest.
    EXPECT_EQ(FormatNumber(uint8_t{200}, "D4"), "0200");
}

struct DecimalCase {
    // Text, not a double, so that the exact digits and the scale reach Decimal: "1.50" without a
    // format keeps its last zero, and 28 decimal places arrive unrounded.
    const char* value;
    const char* format;
    const char* expected;
};

class DecimalFormatTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalFormatTest, FormatsExactly) {
    EXPECT_EQ(FormatNumber(Dec(GetParam().value), GetParam().format), GetParam().expected);
}

// Ties go away from zero: 2.5 gives 3, -2.5 gives -3, and 0.285 under "P0" is 28.5, so 29%. A
// negative value that rounds to nothing loses its sign, as -0.04 under "F1" does; doubles keep
// theirs under the standard formats. "D2" does not apply to a Decimal and leaves 1.5 as it is. The
// last rows hold the largest 96-bit integer and the 28th decimal place, where the last value is a
// tie that must carry into the 27th.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalFormatTest,
    ::testing::Values(
        DecimalCase{"1.235", "#0.##", "1.24"}, DecimalCase{"1.234", "#0.##", "1.23"},
        DecimalCase{"1.245", "#0.##", "1.25"}, DecimalCase{"1.50", "#0.##", "1.5"},
        DecimalCase{"2", "#0.##", "2"}, DecimalCase{"999.999", "#0.##", "1000"},
        DecimalCase{"0.001", "#0.##", "0"}, DecimalCase{"-0.001", "#0.##", "0"},
        DecimalCase{"-1.005", "#0.##", "-1.01"}, DecimalCase{"0.5", "#.##", ".5"},
        DecimalCase{"1234.5", "#,##0.00", "1,234.50"}, DecimalCase{"0.256", "0.0%", "25.6%"},
        DecimalCase{"-2", "0", "-2"}, DecimalCase{"2.5", "0", "3"}, DecimalCase{"-2.5", "0", "-3"},
        DecimalCase{"1000000", "0", "1000000"}, DecimalCase{"12.99", "0", "13"},
        DecimalCase{"12345", "N0", "12,345"}, DecimalCase{"12345.5", "N0", "12,346"},
        DecimalCase{"-0.4", "N0", "0"}, DecimalCase{"-0.04", "F1", "0.0"}, DecimalCase{"0.05", "F1", "0.1"},
        DecimalCase{"-0.05", "F1", "-0.1"}, DecimalCase{"1.5", "F3", "1.500"},
        DecimalCase{"0.3", "p0", "30%"}, DecimalCase{"0.285", "P0", "29%"}, DecimalCase{"0.05", "P0", "5%"},
        DecimalCase{"0.1234", "P1", "12.3%"}, DecimalCase{"1.50", "", "1.50"},
        DecimalCase{"1.50", "G", "1.50"}, DecimalCase{"1.5", "D2", "1.5"},
        DecimalCase{"79228162514264337593543950335", "N0", "79,228,162,514,264,337,593,543,950,335"},
        DecimalCase{"0.0000000000000000000000000001", "F28", "0.0000000000000000000000000001"},
        DecimalCase{"0.0000000000000000000000000005", "F27", "0.000000000000000000000000001"}));

TEST(DecimalFormatTest, QuotientsAreFormattedWithoutBinaryRounding) {
    EXPECT_EQ(FormatNumber(Decimal(1235) / 1000, "#0.##"), "1.24");
    EXPECT_EQ(FormatNumber(Decimal(999999) / 1000, "#0.##"), "1000");
    // 1.2345 has to be rounded once, from all its digits; going through 1.235 would end at 1.24.
    EXPECT_EQ(FormatNumber(Dec("1234.5") / 1000, "#0.##"), "1.23");
    EXPECT_EQ(FormatNumber(Dec("-1.5").Floor(), "0"), "-2");
    // The picture alone would round 12.99 up to 13, as the table shows, so the Floor must take
    // effect first.
    EXPECT_EQ(FormatNumber(Dec("12.99").Floor(), "0"), "12");
}

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

class DoubleFormatTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleFormatTest, Formats) {
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().format), GetParam().expected);
}

const double kInfinity = std::numeric_limits<double>::infinity();

// Without a format a double prints the shortest digits that read back as the same value, hence the
// 17 digits of 0.1 + 0.2. Small values turn to an exponent below 0.0001. Large ones do so when
// their integer digits outnumber both 15 and their significant digits: 1e15 has 16 integer digits
// and one significant, so 1E+15, while 1234567890123456 has 16 of each and stays plain. NaN and
// the infinities ignore the format, and negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Default, DoubleFormatTest,
    ::testing::Values(DoubleCase{0.1, "", "0.1"}, DoubleCase{1.0, "", "1"}, DoubleCase{-2.5, "", "-2.5"},
                      DoubleCase{0.1 + 0.2, "", "0.30000000000000004"}, DoubleCase{1e-5, "", "1E-05"},
                      DoubleCase{0.0001, "", "0.0001"}, DoubleCase{1.5e-7, "", "1.5E-07"},
                      DoubleCase{1e14, "", "100000000000000"}, DoubleCase{1e15, "", "1E+15"},
                      DoubleCase{1234567890123456.0, "", "1234567890123456"},
                      DoubleCase{123456789012345680.0, "", "1.2345678901234568E+17"},
                      DoubleCase{1.5e300, "", "1.5E+300"}, DoubleCase{-0.0, "", "-0"},
                      DoubleCase{0.0, "", "0"}, DoubleCase{0.5, "R", "0.5"}, DoubleCase{0.5, "G", "0.5"},
                      DoubleCase{std::nan(""), "", "NaN"}, DoubleCase{kInfinity, "", "\u221E"},
                      DoubleCase{-kInfinity, "N0", "-\u221E"}, DoubleCase{std::nan(""), "#0.##", "NaN"}));

// 1.005 is stored just below the tie and gives 1.00, while 0.125 is stored exactly and, being a
// true tie, goes away from zero to 0.13. The precision of "G" counts significant digits, not
// decimals, so 12.3456 under "G3" is 12.3.
INSTANTIATE_TEST_SUITE_P(
    Standard, DoubleFormatTest,
    ::testing::Values(DoubleCase{0.3, "p0", "30%"}, DoubleCase{0.05, "P0", "5%"},
                      // Rounding looks at the exact binary value: 0.285 is stored just below 0.285.
                      DoubleCase{0.285, "P0", "28%"}, DoubleCase{0.125, "P1", "12.5%"},
                      DoubleCase{0.005, "P0", "1%"}, DoubleCase{1.005, "F2", "1.00"},
                      DoubleCase{2.5, "F0", "3"}, DoubleCase{-2.5, "F0", "-3"},
                      DoubleCase{0.125, "F2", "0.13"}, DoubleCase{1.5, "F1", "1.5"},
                      DoubleCase{12.6, "F0", "13"}, DoubleCase{-0.001, "F2", "-0.00"},
                      DoubleCase{1234.5678, "N2", "1,234.57"},
                      DoubleCase{1e20, "N0", "100,000,000,000,000,000,000"},
                      DoubleCase{0.1, "F20", "0.10000000000000000555"}, DoubleCase{5e-324, "F2", "0.00"},
                      DoubleCase{12.3456, "G3", "12.3"}, DoubleCase{0.000012345, "G2", "1.2E-05"},
                      DoubleCase{1.5, "D2", "1.5"}));

// The same step turns 0.1 + 0.2 into 0.3 although the picture has room for 17 decimals. Unlike
// "F2", a picture drops the sign of a negative value that rounds to zero.
INSTANTIATE_TEST_SUITE_P(Picture, DoubleFormatTest,
                         // Pictures round doubles to 15 significant digits first, so 1.005 counts as a tie.
                         ::testing::Values(DoubleCase{1.005, "#0.##", "1.01"}, DoubleCase{2.5, "0", "3"},
                                           DoubleCase{-0.4, "0", "0"},
                                           DoubleCase{1234.5, "#,##0.0", "1,234.5"},
                                           DoubleCase{0.1 + 0.2, "0.#################", "0.3"}));

TEST(FloatFormatTest, UsesTheFloatsOwnPrecision) {
    // Widened to double before its digits are chosen, 0.1f would print as 0.10000000149011612.
    EXPECT_EQ(FormatNumber(0.1f, ""), "0.1");
    EXPECT_EQ(FormatNumber(1.0f, ""), "1");
    // The exponent rule of doubles with 7 in place of 15: 1e7f has eight integer digits and one
    // significant, while 16777216 below needs all eight and stays plain.
    EXPECT_EQ(FormatNumber(1e7f, ""), "1E+07");
    EXPECT_EQ(FormatNumber(1234567.0f, ""), "1234567");
    EXPECT_EQ(FormatNumber(16777216.0f, ""), "16777216");
    EXPECT_EQ(FormatNumber(1.1f, "F1"), "1.1");
    EXPECT_EQ(FormatNumber(0.15f, "F1"), "0.2");  // 0.15f is stored just above 0.15
    EXPECT_EQ(FormatNumber(3.0f, "F1"), "3.0");
    EXPECT_EQ(FormatNumber(0.3f, "p0"), "30%");
    // A picture must round a float to fewer digits than a double: 1.005f is stored as about
    // 1.00499999523, which fifteen digits would leave below the tie, giving 1.
    EXPECT_EQ(FormatNumber(1.005f, "#0.##"), "1.01");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity(), "F1"), "\u221E");
}

TEST(NonNumericFormatTest, IgnoresTheFormat) {
    EXPECT_EQ(FormatNumber(true, "N0"), "True");
    EXPECT_EQ(FormatNumber(false, ""), "False");
    EXPECT_EQ(FormatNumber("abc", "N0"), "abc");
    // A char is text here, so "D2" must not turn it into its character code.
    EXPECT_EQ(FormatNumber('x', "D2"), "x");
    EXPECT_EQ(FormatNumber(std::string("中文"), "#0.##"), "中文");
}

}  // namespace
}  // namespace engine
