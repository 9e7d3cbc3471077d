// Decimal: exact construction, parsing, arithmetic with half-even rounding, overflow reporting.
#include "engine/math/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "tests/engine/math/DecimalTestSupport.h"

namespace engine {
namespace {

// Pins down a signed decimal made of a 96-bit mantissa and 0 to 28 decimal places, mostly by
// comparing printed text, since text shows the scale that == ignores. Tables of cases feed
// parameterized fixtures that share one base, which lowers the overflow flag around each test. Two
// ways of failing are told apart throughout: Parse, FromParts and the Try functions return an
// empty optional, while constructors and operators saturate and raise a flag that belongs to the
// thread. The constant here is the largest mantissa, 2^96 - 1, and many edge cases sit right
// beside it.
const char* const kMax = "79228162514264337593543950335";

// Every test starts and ends with a lowered overflow flag so one cannot leak into another.
class DecimalTest : public ::testing::Test {
protected:
    void SetUp() override { Decimal::ClearOverflowFlag(); }
    void TearDown() override { Decimal::ClearOverflowFlag(); }
};

TEST_F(DecimalTest, IntegersConvertExactly) {
    EXPECT_EQ(Decimal(0).ToString(), "0");
    EXPECT_EQ(Decimal(-42).ToString(), "-42");
    EXPECT_EQ(Decimal(std::numeric_limits<int32_t>::min()).ToString(), "-2147483648");
    // The magnitude of this value does not fit in int64_t, so negating it in that type would
    // overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::max()).ToString(), "9223372036854775807");
    EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal(7u).ToString(), "7");
}

struct BinaryCase {
    double value;
    const char* expected;
};

class DecimalFromDoubleTest : public DecimalTest, public ::testing::WithParamInterface<BinaryCase> {};

// A double is rounded to 15 significant digits and then to at most 28 places; none of these cases
// may raise the flag, not even those that round to zero.
TEST_P(DecimalFromDoubleTest, RoundsToFifteenSignificantDigits) {
    EXPECT_EQ(Decimal(GetParam().value).ToString(), GetParam().expected);
    EXPECT_FALSE(Decimal::OverflowFlag());
}

// 0.1 + 0.2 is slightly above 0.3 in binary, and 15 digits hide the difference.
// 123456789.123456789 has nine digits before the point, which leaves six after it. At
// 1.23456789012345e-20 the limit of 28 places cuts first and leaves nine digits. Ties go to the
// even digit: 1000000000000005 becomes ...000 and 1000000000000015 becomes ...020. 9.5e-28 rounds
// to 10 units of the last place and prints with 27 places, without the trailing zero.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalFromDoubleTest,
    ::testing::Values(BinaryCase{0.1, "0.1"}, BinaryCase{1.0, "1"}, BinaryCase{-2.5, "-2.5"},
                      BinaryCase{0.1 + 0.2, "0.3"}, BinaryCase{123456789.123456789, "123456789.123457"},
                      BinaryCase{1e28, "10000000000000000000000000000"},
                      BinaryCase{1e-28, "0.0000000000000000000000000001"},
                      BinaryCase{1.23456789012345e-20, "0.0000000000000000000123456789"},
                      BinaryCase{4e-29, "0"}, BinaryCase{6e-29, "0.0000000000000000000000000001"},
                      BinaryCase{9.5e-28, "0.000000000000000000000000001"}, BinaryCase{-0.0, "0"},
                      BinaryCase{1000000000000005.0, "1000000000000000"},
                      BinaryCase{1000000000000015.0, "1000000000000020"}));

TEST_F(DecimalTest, FloatsRoundToSevenSignificantDigits) {
    EXPECT_EQ(Decimal(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal(1.1f).ToString(), "1.1");
    EXPECT_EQ(Decimal(3.14159274f).ToString(), "3.141593");
    // The value has eight digits and only seven are kept, so 16777216 becomes 16777220 although
    // the float holds it exactly.
    EXPECT_EQ(Decimal(16777216.0f).ToString(), "16777220");
}

TEST_F(DecimalTest, UnrepresentableBinaryValuesAreReported) {
    // 1e29 lies above the maximum of about 7.9e28.
    EXPECT_FALSE(Decimal::TryFromDouble(1e29).has_value());
    EXPECT_FALSE(Decimal::TryFromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Decimal::TryFromFloat(std::numeric_limits<float>::infinity()).has_value());

    // A constructor has no empty result to return, so it takes the nearest bound for values that
    // are too large or infinite, and zero for NaN. The flag is the only sign that this happened,
    // and it is cleared between the checks so that each constructor must raise it itself.
    EXPECT_EQ(Decimal(1e29), Decimal::MaxValue());
    EXPECT_TRUE(Decimal::OverflowFlag());
    Decimal::ClearOverflowFlag();
    EXPECT_EQ(Decimal(-std::numeric_limits<double>::infinity()), Decimal::MinValue());
    EXPECT_TRUE(Decimal::OverflowFlag());
    Decimal::ClearOverflowFlag();
    EXPECT_EQ(Decimal(std::nan("")), Decimal());
    EXPECT_TRUE(Decimal::OverflowFlag());
}

struct ParseCase {
    const char* text;
    const char* expected;
};

class DecimalParseTest : public DecimalTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DecimalParseTest, ReadsPlainDecimalText) {
    const auto parsed = Decimal::Parse(GetParam().text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_EQ(parsed->ToString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalParseTest,
    ::testing::Values(ParseCase{"123", "123"}, ParseCase{"-1.50", "-1.50"}, ParseCase{"+7", "7"},
                      ParseCase{".5", "0.5"}, ParseCase{"1.", "1"}, ParseCase{"007", "7"},
                      ParseCase{"-0", "0"}, ParseCase{"-0.000", "0.000"}, ParseCase{kMax, kMax},
                      ParseCase{"-79228162514264337593543950335", "-79228162514264337593543950335"},
                      // Beyond 28 places: half-even on everything that was cut off.
                      ParseCase{"0.33333333333333333333333333333333", "0.3333333333333333333333333333"},
                      ParseCase{"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
                      ParseCase{"0.000000000000000000000000000051", "0.0000000000000000000000000001"},
                      ParseCase{"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
                      // Beyond 96 bits in the fraction: the carry past the maximum costs one more place.
                      ParseCase{"7.92281625142643375935439503355", "7.922816251426433759354395034"},
                      ParseCase{"1.0000000000000000000000000000000", "1.0000000000000000000000000000"}));

TEST_F(DecimalTest, RejectsAnythingButPlainDecimalText) {
    // Only a sign, digits and one point are allowed, so blanks, exponents and separators are
    // refused. The maximum plus 0.5 is refused as well: the tie rounds to the even ...336, which
    // is too large, and there is no place left to give up.
    for (const char* text : {"",
                             "-",
                             "+",
                             ".",
                             "-.",
                             "1e3",
                             "1E3",
                             " 1",
                             "1 ",
                             "\t1",
                             "1,000",
                             "1.2.3",
                             "--1",
                             "+-1",
                             "0x10",
                             "abc",
                             "1_0",
                             "79228162514264337593543950336",
                             "100000000000000000000000000000.5",
                             "79228162514264337593543950335.5"}) {
        EXPECT_FALSE(Decimal::Parse(text).has_value()) << '"' << text << '"';
    }
}

TEST_F(DecimalTest, PrintedTextParsesBackToTheSameRepresentation) {
    // Each text is already in the form ToString prints, so the output can be compared with the
    // input itself.
    for (const char* text : {"0", "0.00", "-1.50", "0.0000000000000000000000000001", kMax,
                             "-7.9228162514264337593543950335", "123456789.123456789", "1000000"}) {
        const Decimal value = Dec(text);
        const auto reparsed = Decimal::Parse(value.ToString());
        ASSERT_TRUE(reparsed.has_value());
        EXPECT_EQ(reparsed->ToString(), text);
        // The scale is compared too, because 0 and 0.00 are equal in value but not in
        // representation.
        EXPECT_EQ(reparsed->Scale(), value.Scale());
    }
}

struct ArithmeticCase {
    const char* left;
    char op;
    const char* right;
    const char* expected;  // nullptr: overflow or division by zero
};

// Works through the Try functions only, so failure comes back as an empty optional. Any operator
// not listed falls to the remainder; the tables use '%' for it.
std::optional<Decimal> Apply(const ArithmeticCase& c) {
    const Decimal a = Dec(c.left);
    const Decimal b = Dec(c.right);
    switch (c.op) {
        case '+':
            return Decimal::TryAdd(a, b);
        case '-':
            return Decimal::TrySubtract(a, b);
        case '*':
            return Decimal::TryMultiply(a, b);
        case '/':
            return Decimal::TryDivide(a, b);
        default:
            return Decimal::TryRemainder(a, b);
    }
}

class DecimalArithmeticTest : public DecimalTest, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(DecimalArithmeticTest, MatchesTheManagedDecimal) {
    const ArithmeticCase& c = GetParam();
    const auto result = Apply(c);
    // A null expectation means that the operation must fail, whether by overflow or by a zero
    // divisor.
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value()) << "got " << (result ? result->ToString() : "");
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->ToString(), c.expected);
    }
    // The flag was lowered in SetUp, so a raised one here could only come from this case.
    EXPECT_FALSE(Decimal::OverflowFlag()) << "checked operations never raise the flag";
}

INSTANTIATE_TEST_SUITE_P(
    AddSubtract, DecimalArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"0.1", '+', "0.2", "0.3"}, ArithmeticCase{"1.0", '+', "1.00", "2.00"},
        ArithmeticCase{"1.5", '-', "1.5", "0.0"}, ArithmeticCase{"-1.5", '+', "1.5", "0.0"},
        ArithmeticCase{"-2", '-', "3.25", "-5.25"}, ArithmeticCase{"1", '-', "1.001", "-0.001"},
        ArithmeticCase{kMax, '+', "1", nullptr}, ArithmeticCase{kMax, '-', "-1", nullptr},
        ArithmeticCase{"-79228162514264337593543950335", '-', "1", nullptr},
        ArithmeticCase{kMax, '+', "0.4", kMax}, ArithmeticCase{kMax, '+', "0.5", nullptr},
        ArithmeticCase{kMax, '-', "0.5", "79228162514264337593543950334"},
        ArithmeticCase{kMax, '+', "-1", "79228162514264337593543950334"},
        // 29 digits plus 28 places cannot all be kept: the sum rounds half-even.
        ArithmeticCase{"10000000000000000000000000000", '+', "0.5", "10000000000000000000000000000"},
        ArithmeticCase{"10000000000000000000000000001", '+', "0.5", "10000000000000000000000000002"},
        ArithmeticCase{"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        ArithmeticCase{"10", '+', "0.0000000000000000000000000005", "10.000000000000000000000000000"},
        ArithmeticCase{"10", '+', "0.0000000000000000000000000015", "10.000000000000000000000000002"}));

INSTANTIATE_TEST_SUITE_P(
    Multiply, DecimalArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"1.5", '*', "1.5", "2.25"}, ArithmeticCase{"-2", '*', "3", "-6"},
        ArithmeticCase{"-0.5", '*', "0", "0.0"}, ArithmeticCase{"1.10", '*', "2", "2.20"},
        ArithmeticCase{kMax, '*', "1.0", kMax}, ArithmeticCase{kMax, '*', "2", nullptr},
        ArithmeticCase{"0.0000000000000000000000000001", '*', "0.1", "0.0000000000000000000000000000"},
        ArithmeticCase{"0.0000000000000000000000000025", '*', "0.1", "0.0000000000000000000000000002"},
        ArithmeticCase{"0.0000000000000000000000000035", '*', "0.1", "0.0000000000000000000000000004"},
        ArithmeticCase{"0.3333333333333333333333333333", '*', "3", "0.9999999999999999999999999999"},
        ArithmeticCase{"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001",
                       "1.0000000000000000000000000002"},
        ArithmeticCase{"4294967296", '*', "4294967296", "18446744073709551616"},
        ArithmeticCase{"281474976710656", '*', "281474976710655.5", "79228162514264196856055595008"}));

// An exact quotient takes no more places than it needs, so 1 / 4 is 0.25, but it keeps the scale
// the left side has beyond the right: 1.00 / 1 is 1.00. Endless ones fill the mantissa: 20 / 3
// keeps 28 places, while 100 / 3 has room for only 27. In the last case the quotient is about
// ...0335.92 units of the 28th place; rounding up would pass the maximum, so the result has 27
// places and ends in ...034.
INSTANTIATE_TEST_SUITE_P(
    Divide, DecimalArithmeticTest,
    ::testing::Values(ArithmeticCase{"1", '/', "3", "0.3333333333333333333333333333"},
                      ArithmeticCase{"2", '/', "3", "0.6666666666666666666666666667"},
                      ArithmeticCase{"20", '/', "3", "6.6666666666666666666666666667"},
                      ArithmeticCase{"100", '/', "3", "33.333333333333333333333333333"},
                      ArithmeticCase{"1", '/', "4", "0.25"}, ArithmeticCase{"10", '/', "4", "2.5"},
                      ArithmeticCase{"1.00", '/', "1", "1.00"}, ArithmeticCase{"1", '/', "0.5", "2"},
                      ArithmeticCase{"1234.5", '/', "1000", "1.2345"},
                      ArithmeticCase{"1235", '/', "1000", "1.235"}, ArithmeticCase{"-7", '/', "2", "-3.5"},
                      ArithmeticCase{"0.00", '/', "5", "0.00"}, ArithmeticCase{"0", '/', "-5", "0"},
                      ArithmeticCase{kMax, '/', "1", kMax}, ArithmeticCase{kMax, '/', "0.1", nullptr},
                      ArithmeticCase{kMax, '/', "-0.5", nullptr},
                      ArithmeticCase{kMax, '/', "10", "7922816251426433759354395033.5"},
                      ArithmeticCase{"1", '/', "0", nullptr}, ArithmeticCase{"0", '/', "0", nullptr},
                      ArithmeticCase{kMax, '/', "7922816251426433759354395033.5", "10"},
                      // The quotient stops at the maximum mantissa and rounding up carries past it.
                      ArithmeticCase{"7.9228162514264337593543950328", '/', "0.9999999999999999999999999999",
                                     "7.922816251426433759354395034"}));

// The sign follows the left side, so -5.5 % 2 is -1.5 and 7 % -3 is 1, and the larger scale is
// kept, as in 1.0. Bringing the maximum to 28 places takes far more than 96 bits, yet its
// remainder by 11 units of the last place must be exactly 8 units.
INSTANTIATE_TEST_SUITE_P(
    Remainder, DecimalArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"5.5", '%', "2", "1.5"}, ArithmeticCase{"-5.5", '%', "2", "-1.5"},
        ArithmeticCase{"5", '%', "2.0", "1.0"}, ArithmeticCase{"7", '%', "-3", "1"},
        ArithmeticCase{"6", '%', "3", "0"}, ArithmeticCase{"1", '%', "0", nullptr},
        ArithmeticCase{kMax, '%', "0.0000000000000000000000000011", "0.0000000000000000000000000008"},
        ArithmeticCase{"0.0000000000000000000000000007", '%', kMax, "0.0000000000000000000000000007"}));

TEST_F(DecimalTest, OneThirdTimesThreeIsNotOne) {
    // The quotient is cut to 28 places here, and multiplying by 3 cannot bring the lost part back.
    const Decimal third = Decimal(1) / Decimal(3);
    EXPECT_EQ((third * 3).ToString(), "0.9999999999999999999999999999");
    EXPECT_NE(third * 3, Decimal(1));
}

TEST_F(DecimalTest, TenthsAddUpExactly) {
    EXPECT_EQ(Dec("0.1") + Dec("0.2"), Dec("0.3"));
    Decimal sum;
    // Each double 0.1 is rounded to exactly one tenth on construction, so no binary error builds
    // up over the ten additions.
    for (int i = 0; i < 10; ++i) sum += Decimal(0.1);
    EXPECT_EQ(sum, Decimal(1));
    // The sum keeps the one decimal place of its terms, which == would not show.
    EXPECT_EQ(sum.ToString(), "1.0");
}

TEST_F(DecimalTest, OperatorsSaturateAndRaiseTheStickyFlag) {
    EXPECT_EQ(Decimal::MaxValue() + 1, Decimal::MaxValue());
    EXPECT_TRUE(Decimal::OverflowFlag());
    // An addition that succeeds must not lower the flag, so a caller can check once after a whole
    // series of steps.
    EXPECT_EQ(Dec("1") + Dec("1"), Decimal(2));
    EXPECT_TRUE(Decimal::OverflowFlag()) << "the flag stays raised until cleared";
    Decimal::ClearOverflowFlag();

    // The result stops at the bound on the side of the true result, so the maximum times -2 gives
    // the minimum.
    EXPECT_EQ(Decimal::MinValue() - 1, Decimal::MinValue());
    EXPECT_EQ(Decimal::MaxValue() * -2, Decimal::MinValue());
    // Division by zero takes the sign of the left side; 0 / 0 and a remainder by zero give plain
    // zero. The flag is checked once after the whole group, so it proves that at least one of
    // these raised it, not each.
    EXPECT_EQ(Decimal(-3) / 0, Decimal::MinValue());
    EXPECT_EQ(Decimal(3) / 0, Decimal::MaxValue());
    EXPECT_EQ(Decimal(0) / 0, Decimal());
    EXPECT_EQ(Decimal(5) % 0, Decimal());
    EXPECT_TRUE(Decimal::OverflowFlag());
    Decimal::ClearOverflowFlag();

    Decimal coins = Decimal::MaxValue();
    coins += Decimal(1);
    EXPECT_EQ(coins, Decimal::MaxValue());
    EXPECT_TRUE(Decimal::OverflowFlag());
}

TEST_F(DecimalTest, OrdinaryArithmeticLeavesTheFlagDown) {
    Decimal value = Dec("12.5");
    // Step by step: 12.5 * 3 is 37.5, minus 7 is 30.5, divided by 4 is 7.625, and the remainder by
    // 5 is 2.625. The next line negates it, and adding and taking away 100 must change nothing.
    value = (value * 3 - 7) / 4 % 5;
    value = -value + Decimal(100) - Decimal(100);
    EXPECT_EQ(value, Dec("-2.625"));
    EXPECT_FALSE(Decimal::OverflowFlag());
}

TEST_F(DecimalTest, OverflowFlagIsPerThread) {
    (void)(Decimal::MaxValue() + 1);
    // Both start at the opposite of what is expected, so a thread body that did not run would fail
    // the test.
    bool otherSawFlag = true;
    bool otherRaised = false;
    std::thread other([&] {
        otherSawFlag = Decimal::OverflowFlag();
        (void)(Decimal::MinValue() - 1);
        otherRaised = Decimal::OverflowFlag();
        // Clearing the flag on this thread must leave the one of the main thread raised, which is
        // checked last.
        Decimal::ClearOverflowFlag();
    });
    // The join has to come before the two plain variables are read; it makes the thread's writes
    // visible here.
    other.join();
    EXPECT_FALSE(otherSawFlag);
    EXPECT_TRUE(otherRaised);
    EXPECT_TRUE(Decimal::OverflowFlag());
}

TEST_F(DecimalTest, ComparesValuesNotRepresentations) {
    EXPECT_EQ(Dec("1.0"), Dec("1.00"));
    EXPECT_EQ(Dec("-0.0"), Decimal(0));
    EXPECT_LT(Dec("-0.1"), Decimal(0));
    EXPECT_LT(Dec("-2"), Dec("-1.999"));
    // The two scales differ by 28 places, so the comparison has to line them up without losing the
    // last digit.
    EXPECT_GT(Decimal(2), Dec("1.9999999999999999999999999999"));
    EXPECT_LT(Dec("0.0000000000000000000000000001"), Dec("0.0000000000000000000000000002"));
    EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
    // One more decimal place does not fit beside the largest mantissa, so this also relies on the
    // parser giving up the zero.
    EXPECT_EQ(Dec(kMax), Dec("79228162514264337593543950335.0"));
    // Whole numbers on the right convert to Decimal, so no explicit construction is needed.
    EXPECT_GE(Dec("5"), 5);
    EXPECT_TRUE(Dec("12.99") < 13);
}

struct WholeCase {
    const char* value;
    const char* floor;
    const char* ceiling;
    const char* truncate;
};

class DecimalWholeTest : public DecimalTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(DecimalWholeTest, FloorCeilingTruncate) {
    const Decimal value = Dec(GetParam().value);
    EXPECT_EQ(value.Floor().ToString(), GetParam().floor);
    EXPECT_EQ(value.Ceiling().ToString(), GetParam().ceiling);
    EXPECT_EQ(value.Truncate().ToString(), GetParam().truncate);
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalWholeTest,
                         ::testing::Values(WholeCase{"-1.5", "-2", "-1", "-1"},
                                           WholeCase{"1.5", "1", "2", "1"},
                                           WholeCase{"12.99", "12", "13", "12"},
                                           WholeCase{"-0.5", "-1", "0", "0"}, WholeCase{"0.5", "0", "1", "0"},
                                           WholeCase{"3", "3", "3", "3"}, WholeCase{"1.50", "1", "2", "1"},
                                           WholeCase{"-2.000", "-2", "-2", "-2"},
                                           WholeCase{"7.9228162514264337593543950335", "7", "8", "7"},
                                           WholeCase{kMax, kMax, kMax, kMax}));

struct RoundCase {
    const char* value;
    int digits;
    DecimalRounding mode;
    const char* expected;
};

class DecimalRoundTest : public DecimalTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(DecimalRoundTest, RoundsToDecimalPlaces) {
    EXPECT_EQ(Dec(GetParam().value).Round(GetParam().digits, GetParam().mode).ToString(),
              GetParam().expected);
}

constexpr auto kEven = DecimalRounding::HalfEven;
constexpr auto kAway = DecimalRounding::HalfAwayFromZero;

// The modes differ on exact ties only: 1.245 goes to 1.24 or 1.25, but 1.2451 is past the middle
// and goes up even with half-even. Rounding does not pad, so 1.5 at 3 places stays 1.5. A carry
// may add a digit, as in 9.995 to 10.00. A digit count of -3 acts like 0, and 99 leaves the value
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalRoundTest,
    ::testing::Values(RoundCase{"2.5", 0, kEven, "2"}, RoundCase{"3.5", 0, kEven, "4"},
                      RoundCase{"-2.5", 0, kEven, "-2"}, RoundCase{"2.5", 0, kAway, "3"},
                      RoundCase{"-2.5", 0, kAway, "-3"}, RoundCase{"2.4999", 0, kAway, "2"},
                      RoundCase{"1.2345", 2, kEven, "1.23"}, RoundCase{"1.235", 2, kEven, "1.24"},
                      RoundCase{"1.245", 2, kEven, "1.24"}, RoundCase{"1.245", 2, kAway, "1.25"},
                      RoundCase{"1.2451", 2, kEven, "1.25"}, RoundCase{"1.5", 3, kEven, "1.5"},
                      RoundCase{"1.5000", 2, kEven, "1.50"}, RoundCase{"-0.4", 0, kAway, "0"},
                      RoundCase{"9.995", 2, kAway, "10.00"}, RoundCase{"1.5", -3, kAway, "2"},
                      RoundCase{"1.25", 99, kEven, "1.25"}));

TEST_F(DecimalTest, NegationAndAbsoluteValueKeepTheScale) {
    EXPECT_EQ((-Dec("1.50")).ToString(), "-1.50");
    EXPECT_EQ((-Dec("-1.50")).ToString(), "1.50");
    EXPECT_EQ(Dec("-1.50").Abs().ToString(), "1.50");
    EXPECT_EQ((-Decimal(0)).ToString(), "0");
    // There is no negative zero, so negating 0 must leave the sign clear.
    EXPECT_FALSE((-Decimal(0)).IsNegative());
    EXPECT_EQ(Dec("-3").Sign(), -1);
    EXPECT_EQ(Dec("0.00").Sign(), 0);
}

TEST_F(DecimalTest, ConvertsToBinaryFloatingPoint) {
    // Exact comparison is meant here: the result has to be the very double that the compiler picks
    // for the same literal.
    EXPECT_EQ(Dec("0.1").ToDouble(), 0.1);
    EXPECT_EQ(Dec("-1234.5678").ToDouble(), -1234.5678);
    EXPECT_EQ(Decimal::MaxValue().ToDouble(), 79228162514264337593543950335.0);
    EXPECT_EQ(Dec("0.0000000000000000000000000001").ToDouble(), 1e-28);
    EXPECT_EQ(Dec("0.1").ToFloat(), 0.1f);
    // 16777217 is 2^24 + 1, halfway between two floats, and the tie goes to the even one below.
    EXPECT_EQ(Dec("16777217").ToFloat(), 16777216.0f);
}

TEST_F(DecimalTest, ConvertsToInt64ByTruncation) {
    EXPECT_EQ(Dec("-1.9").ToInt64(), -1);
    EXPECT_EQ(Dec("12.99").ToInt64(), 12);
    // The fraction is dropped before the range is tested, so a value above the largest integer by
    // less than one still converts.
    EXPECT_EQ(Dec("9223372036854775807.9").TryToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Dec("-9223372036854775808.5").TryToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(Dec("9223372036854775808").TryToInt64().has_value());
    EXPECT_FALSE(Dec("-9223372036854775809").TryToInt64().has_value());
    EXPECT_EQ(Dec("18446744073709551615.5").TryToUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(Dec("18446744073709551616").TryToUInt64().has_value());
    EXPECT_FALSE(Dec("-1").TryToUInt64().has_value());
    // None of the conversions so far may raise the flag, including the four that returned nothing.
    EXPECT_FALSE(Decimal::OverflowFlag());

    // ToInt64 has no empty result, so it stops at the nearest bound and raises the flag instead.
    EXPECT_EQ(Decimal::MaxValue().ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(Decimal::OverflowFlag());
    Decimal::ClearOverflowFlag();
    EXPECT_EQ(Decimal::MinValue().ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(Decimal::OverflowFlag());
}

TEST_F(DecimalTest, IsIntegerLooksAtTheValue) {
    EXPECT_TRUE(Dec("1.00").IsInteger());
    EXPECT_TRUE(Dec("0").IsInteger());
    // Only the value counts: 28 zero places, and a minus sign in the text, still make a whole
    // number.
    EXPECT_TRUE(Dec("-0.0000000000000000000000000000").IsInteger());
    EXPECT_FALSE(Dec("1.01").IsInteger());
    EXPECT_FALSE(Dec("0.0000000000000000000000000001").IsInteger());
    EXPECT_TRUE(Decimal::MaxValue().IsInteger());
}

TEST_F(DecimalTest, RawPartsRoundTrip) {
    // The parts are the low 64 bits, the high 32 bits, the scale and the sign. With all bits set
    // the mantissa is the maximum, here moved 28 places to the right.
    const auto value = Decimal::FromParts(0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFFU, 28, true);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->ToString(), "-7.9228162514264337593543950335");
    EXPECT_EQ(value->MantissaLow(), 0xFFFFFFFFFFFFFFFFULL);
    EXPECT_EQ(value->MantissaHigh(), 0xFFFFFFFFU);
    // The scale must lie between 0 and 28; one step outside on either side is refused.
    EXPECT_FALSE(Decimal::FromParts(1, 0, 29, false).has_value());
    EXPECT_FALSE(Decimal::FromParts(1, 0, -1, false).has_value());
}

}  // namespace
}  // namespace engine
