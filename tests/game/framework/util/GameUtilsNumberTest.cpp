// Numbers with magnitude units, digit numerals, letters by number, powers and the coin text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"

namespace {

using engine::Decimal;

// These tests cover turning numbers into text, with units, digit numerals or letters, and the two
// power functions, one on wrapping 64-bit integers and one on decimals. D builds exact decimals
// from text, avoiding binary rounding in the inputs; it dereferences the parse result, so the text
// must be a valid number. The unit tests share a short unit list, which makes running out of units
// easy to reach. The decimal overflow flag is shared static state, so the test that reads it
// clears it before, between and after its checks.
Decimal D(const char* text) { return *Decimal::Parse(text); }

class FotmatNumberTest : public ::testing::Test {
protected:
    // The index is the number of three-digit groups divided away, so the first entry, for no
    // division, is empty.
    const std::vector<std::string> units_{"", "K", "M"};
};

TEST_F(FotmatNumberTest, UnitsByThousands) {
    struct Case {
        const char* value;
        const char* expected;
    };
    // The unit is chosen before rounding: 999999 becomes 999.999 and then "1000K", not "1M".
    // Halves round away from zero, as 1.005 gives 1.01. Below the trigger of 1000 the value is
    // rounded to a whole number with grouping, so 999.5 reads "1,000". 1000000000 would need a
    // fourth unit and gives an empty text.
    for (const Case& c : {Case{"0", "0"}, Case{"999", "999"}, Case{"1000", "1K"}, Case{"1234", "1.23K"},
                          Case{"1235", "1.24K"}, Case{"1005", "1.01K"}, Case{"1004.9", "1K"},
                          Case{"999999", "1000K"}, Case{"1000000", "1M"}, Case{"1999999", "2M"},
                          Case{"1234567", "1.23M"}, Case{"999.99", "1,000"}, Case{"999.5", "1,000"},
                          Case{"1000000000", ""}}) {
        EXPECT_EQ(GameUtils::FotmatNumber(D(c.value), units_, 1000, 3), c.expected) << c.value;
    }
}

TEST_F(FotmatNumberTest, BelowTheTriggerGroupsDigits) {
    EXPECT_EQ(GameUtils::FotmatNumber(12345, units_, 100000, 3), "12,345");
    // A negative value lies below the trigger whatever its size, so it is grouped and takes no
    // unit.
    EXPECT_EQ(GameUtils::FotmatNumber(-1234567, units_, 1000, 3), "-1,234,567");
    EXPECT_EQ(GameUtils::FotmatNumber(123456, units_, 100000, 3), "123.46K");
}

TEST_F(FotmatNumberTest, NoUnitsOrTheLargestDecimalAnswerEmpty) {
    EXPECT_EQ(GameUtils::FotmatNumber(5000, {}, 1000, 3), "");
    // 999 is below the trigger and never needs a unit, so the empty list does not matter here.
    EXPECT_EQ(GameUtils::FotmatNumber(999, {}, 1000, 3), "999");
    // Sixteen units of three digits reach past the Decimal range; the maximum still finds its unit.
    std::vector<std::string> many;
    for (int i = 0; i < 16; ++i) many.push_back("u" + std::to_string(i));
    // The maximum is about 7.92e28. Dividing by 1000 nine times leaves 79.23, which selects index
    // 9.
    EXPECT_EQ(GameUtils::FotmatNumber(Decimal::MaxValue(), many, 1000, 3), "79.23u9");
}

TEST(GameUtilsNumberTest, ChineseDigitsWithoutPlaceWords) {
    EXPECT_EQ(GameUtils::ConverArabNumber2Chinese(7), "七");
    EXPECT_EQ(GameUtils::ConverArabNumber2Chinese(10), "一零");
    EXPECT_EQ(GameUtils::ConverArabNumber2Chinese(2024), "二零二四");
    EXPECT_EQ(GameUtils::ConverArabNumber2Chinese(0), "零");
    // A negative number has no numeral for its sign; it is kept rather than read out of the table.
    EXPECT_EQ(GameUtils::ConverArabNumber2Chinese(-35), "-三五");
}

// The character code is the number plus 64: 1 gives 65, "A", and 33 gives 97, "a". A code that is
// half of a surrogate pair has no UTF-8 form, so U+FFFD is expected in its place.
TEST(GameUtilsNumberTest, LettersByNumber) {
    EXPECT_EQ(GameUtils::GetEnglishLetterByASCII(1), "A");
    EXPECT_EQ(GameUtils::GetEnglishLetterByASCII(26), "Z");
    EXPECT_EQ(GameUtils::GetEnglishLetterByASCII(33), "a");
    EXPECT_EQ(GameUtils::GetEnglishLetterByASCII(0x4E00 - 64), "一");
    EXPECT_EQ(GameUtils::GetEnglishLetterByASCII(0xD800 - 64), "\xEF\xBF\xBD");  // a lone surrogate
}

// Results are taken modulo 2^64 and read as signed: 2^63 becomes INT64_MIN and 2^64 becomes 0. A
// negative exponent gives 0, and a zero exponent gives 1 even for base 0.
TEST(GameUtilsNumberTest, IntPowerWrapsLikeRepeatedMultiplication) {
    EXPECT_EQ(GameUtils::Pow(2, 10), 1024);
    EXPECT_EQ(GameUtils::Pow(7, 0), 1);
    EXPECT_EQ(GameUtils::Pow(0, 0), 1);
    EXPECT_EQ(GameUtils::Pow(2, -1), 0);
    EXPECT_EQ(GameUtils::Pow(-3, 3), -27);
    EXPECT_EQ(GameUtils::Pow(2, 62), int64_t{1} << 62);
    EXPECT_EQ(GameUtils::Pow(2, 63), INT64_MIN);
    EXPECT_EQ(GameUtils::Pow(2, 64), 0);
    int64_t wrapped = 1;  // 3^50 by plain wrapped multiplication
    // Multiplies as unsigned because signed overflow is undefined in C++, while unsigned
    // arithmetic wraps.
    for (int i = 0; i < 50; ++i) wrapped = static_cast<int64_t>(static_cast<uint64_t>(wrapped) * 3u);
    EXPECT_EQ(GameUtils::Pow(3, 50), wrapped);
    EXPECT_EQ(GameUtils::Pow(1, INT32_MAX), 1);
    EXPECT_EQ(GameUtils::Pow(-1, INT32_MAX), -1);
}

TEST(GameUtilsNumberTest, DecimalPowerRoundsTheExponentUp) {
    EXPECT_EQ(GameUtils::Pow(Decimal(2), Decimal(10)), Decimal(1024));
    // The exponent 2.5 is raised to 3, so the result is 2 * 2 * 2 = 8.
    EXPECT_EQ(GameUtils::Pow(Decimal(2), D("2.5")), Decimal(8));
    EXPECT_EQ(GameUtils::Pow(Decimal(2), D("0.1")), Decimal(2));
    EXPECT_EQ(GameUtils::Pow(Decimal(5), Decimal(0)), Decimal(1));
    // Rounding -0.5 up would give exponent 0 and the answer 1. The expected 0 shows that a
    // negative exponent is decided before any rounding.
    EXPECT_EQ(GameUtils::Pow(Decimal(5), D("-0.5")), Decimal(0));
    EXPECT_EQ(GameUtils::Pow(D("1.5"), Decimal(2)), D("2.25"));
    EXPECT_EQ(GameUtils::Pow(D("-0.5"), Decimal(3)), D("-0.125"));
}

TEST(GameUtilsNumberTest, DecimalPowerEndsQuicklyOnHugeExponents) {
    // 10^25 single multiplications would never finish, so the power must take a shorter way. The
    // value is even, which makes (-1)^huge 1 and the next power -1. For 0.5 the product soon falls
    // below the smallest Decimal and becomes 0.
    const Decimal huge = D("10000000000000000000000000");
    EXPECT_EQ(GameUtils::Pow(Decimal(1), huge), Decimal(1));
    EXPECT_EQ(GameUtils::Pow(Decimal(0), huge), Decimal(0));
    EXPECT_EQ(GameUtils::Pow(Decimal(-1), huge), Decimal(1));
    EXPECT_EQ(GameUtils::Pow(Decimal(-1), huge + 1), Decimal(-1));
    EXPECT_EQ(GameUtils::Pow(D("0.5"), huge), Decimal(0));
}

TEST(GameUtilsNumberTest, DecimalPowerOverflowSaturatesAndRaisesTheFlag) {
    Decimal::ClearOverflowFlag();
    EXPECT_EQ(GameUtils::Pow(Decimal(10), Decimal(28)), D("10000000000000000000000000000"));
    EXPECT_FALSE(Decimal::OverflowFlag());
    // 10^28 still fits under the maximum of about 7.92e28, but 10^29 does not. For base -10 the
    // odd exponent makes the result negative, so it stops at the minimum instead.
    EXPECT_EQ(GameUtils::Pow(Decimal(10), Decimal(29)), Decimal::MaxValue());
    EXPECT_TRUE(Decimal::OverflowFlag());
    Decimal::ClearOverflowFlag();
    EXPECT_EQ(GameUtils::Pow(Decimal(-10), Decimal(29)), Decimal::MinValue());
    EXPECT_TRUE(Decimal::OverflowFlag());
    Decimal::ClearOverflowFlag();
}

TEST(BehaviourExtendFormatTest, FloorStringHasNoGroupingAndFloorsNegatives) {
    struct Case {
        const char* value;
        const char* expected;
    };
    // Flooring goes toward negative infinity, so -0.5 gives "-1" where cutting off the fraction
    // would give zero. The 29-digit maximum must come through digit for digit, which a double
    // could not hold.
    for (const Case& c : {Case{"12.99", "12"}, Case{"1000000", "1000000"}, Case{"-1.5", "-2"}, Case{"-0.5", "-1"},
                          Case{"0.99", "0"}, Case{"0", "0"}, Case{"79228162514264337593543950335",
                                                                 "79228162514264337593543950335"}}) {
        EXPECT_EQ(BehaviourExtend::ToFloorString(D(c.value)), c.expected) << c.value;
    }
}

}  // namespace
