// UInt256: carries and borrows across limbs and long division, checked against known decimal values.
#include "engine/math/UInt256.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Divides by ten until nothing is left, which yields the lowest digit first, hence the reversal.
// Every decimal check below therefore also relies on DivMod.
std::string ToDecimal(UInt256 value) {
    std::string reversed;
    // The body runs once even for zero, which gives "0" rather than an empty string.
    do {
        const auto division = UInt256::DivMod(value, UInt256(10));
        reversed += static_cast<char>('0' + static_cast<int>(division.remainder.Low128()));
        value = division.quotient;
    } while (!value.IsZero());
    return std::string(reversed.rbegin(), reversed.rend());
}

// The complement is taken in 64 bits and then widened, so the value is 2^64 - 1, not 128 ones.
constexpr UInt128 kAllOnes64 = ~uint64_t{0};

TEST(UInt256Test, CarriesAndBorrowsCrossLimbs) {
    const UInt256 all64(kAllOnes64);
    EXPECT_EQ(ToDecimal(all64 + UInt256(1)), "18446744073709551616");
    // Adding one to 128 ones carries through the whole lower half and leaves only bit 128 set,
    // hence a bit length of 129.
    const UInt256 twoTo128 = UInt256(~UInt128{0}) + UInt256(1);
    EXPECT_FALSE(twoTo128.FitsIn128());
    EXPECT_EQ(twoTo128.BitLength(), 129);
    EXPECT_EQ(ToDecimal(twoTo128), "340282366920938463463374607431768211456");
    EXPECT_EQ(twoTo128 - UInt256(1), UInt256(~UInt128{0}));
    EXPECT_EQ(ToDecimal(twoTo128 - all64), "340282366920938463444927863358058659841");
}

TEST(UInt256Test, PowersOfTenAndProducts) {
    EXPECT_EQ(ToDecimal(UInt256::Pow10(0)), "1");
    // 10^77 is the largest power of ten below 2^256.
    EXPECT_EQ(ToDecimal(UInt256::Pow10(77)), "1" + std::string(77, '0'));
    const UInt256 maxMantissa = (UInt128{1} << 96) - 1;
    EXPECT_EQ(ToDecimal(maxMantissa * maxMantissa),
              "6277101735386680763835789423049210091073826769276946612225");
    EXPECT_EQ(ToDecimal(maxMantissa * UInt256::Pow10(28)),
              "792281625142643375935439503350000000000000000000000000000");
}

TEST(UInt256Test, DividesWideByWide) {
    const UInt256 maxMantissa = (UInt128{1} << 96) - 1;
    // As 12345 is smaller than the divisor, the division must give back exactly the two parts used
    // here.
    const UInt256 product = maxMantissa * UInt256::Pow10(30) + UInt256(12345);
    const auto division = UInt256::DivMod(product, UInt256::Pow10(30));
    EXPECT_EQ(division.quotient, maxMantissa);
    EXPECT_EQ(division.remainder, UInt256(12345));
    const auto exact = UInt256::DivMod(maxMantissa * maxMantissa, maxMantissa);
    EXPECT_EQ(exact.quotient, maxMantissa);
    EXPECT_TRUE(exact.remainder.IsZero());
    // 10^40 exceeds 2^128, so the comparison has to take the upper half into account.
    EXPECT_LT(UInt256(5), UInt256::Pow10(40));
}

}  // namespace
}  // namespace engine
