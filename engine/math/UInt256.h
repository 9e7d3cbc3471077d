// Fixed-width 256-bit unsigned integer: the exact intermediate of Decimal arithmetic
// (a 96-bit mantissa scaled by up to 10^28 and products of two mantissas both fit with room to spare).
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace engine {

__extension__ typedef unsigned __int128 UInt128;

class UInt256 {
public:
    constexpr UInt256() = default;
    constexpr UInt256(UInt128 value)  // NOLINT: implicit widening is the point
        : limbs_{static_cast<uint64_t>(value), static_cast<uint64_t>(value >> 64), 0, 0} {}

    // 10^exponent for 0 <= exponent <= 77.
    static UInt256 Pow10(int exponent);

    bool IsZero() const { return (limbs_[0] | limbs_[1] | limbs_[2] | limbs_[3]) == 0; }
    bool IsOdd() const { return (limbs_[0] & 1U) != 0; }
    // Number of significant bits (0 for zero).
    int BitLength() const;
    bool FitsIn128() const { return (limbs_[2] | limbs_[3]) == 0; }
    UInt128 Low128() const { return (static_cast<UInt128>(limbs_[1]) << 64) | limbs_[0]; }

    // Arithmetic wraps modulo 2^256; callers keep their values well inside the range.
    friend UInt256 operator+(const UInt256& a, const UInt256& b);
    friend UInt256 operator-(const UInt256& a, const UInt256& b);
    friend UInt256 operator*(const UInt256& a, const UInt256& b);

    // Quotient and remainder of numerator / divisor; divisor must not be zero.
    struct DivResult;
    static DivResult DivMod(const UInt256& numerator, const UInt256& divisor);

    friend bool operator==(const UInt256& a, const UInt256& b) = default;
    friend std::strong_ordering operator<=>(const UInt256& a, const UInt256& b);

private:
    bool Bit(int index) const { return ((limbs_[index / 64] >> (index % 64)) & 1U) != 0; }
    void ShiftLeftOneInsert(bool lowBit);
    void SetBit(int index) { limbs_[index / 64] |= uint64_t{1} << (index % 64); }

    std::array<uint64_t, 4> limbs_{};  // little-endian
};

struct UInt256::DivResult {
    UInt256 quotient;
    UInt256 remainder;
};

}  // namespace engine
