// Schoolbook 256-bit arithmetic on four 64-bit limbs; division is plain shift-and-subtract,
// which is ample for the few digit adjustments a Decimal operation needs.
#include "engine/math/UInt256.h"

namespace engine {

// Does fixed-width arithmetic on four limbs, lowest first. Sums, differences and products work
// upward from limb 0, passing a carry or borrow along and dropping what leaves the top limb, while
// comparison and long division start from the highest end.
UInt256 UInt256::Pow10(int exponent) {
    // Built once, on the first call. 78 entries are the limit, since 10^77 is below 2^256 and
    // 10^78 is not.
    static const std::array<UInt256, 78> table = [] {
        std::array<UInt256, 78> powers{};
        powers[0] = UInt256(1);
        for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * UInt256(10);
        return powers;
    }();
    return table[static_cast<size_t>(exponent)];
}

int UInt256::BitLength() const {
    for (int limb = 3; limb >= 0; --limb) {
        const uint64_t value = limbs_[static_cast<size_t>(limb)];
        // The zero test also guards __builtin_clzll, which is undefined for 0. A 1 in limb 1 gives
        // 64 + (64 - 63) = 65 bits.
        if (value != 0) return limb * 64 + (64 - __builtin_clzll(value));
    }
    return 0;
}

UInt256 operator+(const UInt256& a, const UInt256& b) {
    UInt256 sum;
    UInt128 carry = 0;
    for (size_t i = 0; i < 4; ++i) {
        carry += static_cast<UInt128>(a.limbs_[i]) + b.limbs_[i];
        sum.limbs_[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return sum;
}

UInt256 operator-(const UInt256& a, const UInt256& b) {
    UInt256 difference;
    uint64_t borrow = 0;
    for (size_t i = 0; i < 4; ++i) {
        const uint64_t subtrahend = b.limbs_[i] + borrow;
        // If b's limb is all ones and a borrow comes in, subtrahend wraps to 0; the first test
        // still passes the borrow on.
        const bool borrowOut = (borrow != 0 && subtrahend == 0) || a.limbs_[i] < subtrahend;
        difference.limbs_[i] = a.limbs_[i] - subtrahend;
        borrow = borrowOut ? 1 : 0;
    }
    return difference;
}

UInt256 operator*(const UInt256& a, const UInt256& b) {
    UInt256 product;
    for (size_t i = 0; i < 4; ++i) {
        UInt128 carry = 0;
        for (size_t j = 0; i + j < 4; ++j) {
            // Cannot overflow: (2^64 - 1)^2 plus two addends of at most 2^64 - 1 is exactly 2^128
            // - 1.
            carry += static_cast<UInt128>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
            product.limbs_[i + j] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
    }
    return product;
}

std::strong_ordering operator<=>(const UInt256& a, const UInt256& b) {
    for (int i = 3; i >= 0; --i) {
        const auto index = static_cast<size_t>(i);
        if (a.limbs_[index] != b.limbs_[index]) return a.limbs_[index] <=> b.limbs_[index];
    }
    return std::strong_ordering::equal;
}

void UInt256::ShiftLeftOneInsert(bool lowBit) {
    // Runs from the top down so that limbs_[i - 1] still holds its unshifted top bit.
    for (size_t i = 3; i > 0; --i) limbs_[i] = (limbs_[i] << 1) | (limbs_[i - 1] >> 63);
    limbs_[0] = (limbs_[0] << 1) | (lowBit ? 1U : 0U);
}

UInt256::DivResult UInt256::DivMod(const UInt256& numerator, const UInt256& divisor) {
    if (numerator.FitsIn128() && divisor.FitsIn128()) {
        const UInt128 n = numerator.Low128();
        const UInt128 d = divisor.Low128();
        return {UInt256(n / d), UInt256(n % d)};
    }
    DivResult result;
    // Brings down one numerator bit per step; the remainder starts each step below the divisor, so
    // one subtraction is enough. In small numbers, 7 / 2 has remainders 1, 1, 1 and sets quotient
    // bits 1 and 0, giving 3.
    for (int bit = numerator.BitLength() - 1; bit >= 0; --bit) {
        result.remainder.ShiftLeftOneInsert(numerator.Bit(bit));
        if (result.remainder >= divisor) {
            result.remainder = result.remainder - divisor;
            result.quotient.SetBit(bit);
        }
    }
    return result;
}

}  // namespace engine
