// Exact base-10 number for money and counters: a 96-bit unsigned mantissa, a sign and a scale 0..28
// (value = mantissa / 10^scale), with the rounding and trailing-zero behaviour of a managed 128-bit decimal.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class DecimalRounding {
    HalfEven,          // banker's rounding: 2.5 -> 2, 3.5 -> 4
    HalfAwayFromZero,  // 2.5 -> 3, -2.5 -> -3
};

// Overflow scheme (one for the whole type, nothing ever throws):
// - Checked:   the static Try* functions and TryTo*/TryFrom* return std::nullopt when the exact result
//              lies outside +-(2^96 - 1), on division or remainder by zero, or on NaN/infinite input.
// - Unchecked: operators, compound assignments and the plain conversions return a saturated value
//              (MaxValue or MinValue by the sign of the true result; x / 0 saturates by the sign of x,
//              0 / 0 and x % 0 give 0; NaN converts to 0) and raise a thread-local sticky flag.
//              The flag stays raised until ClearOverflowFlag(); nothing is logged here.
// A result that is merely too precise is never an overflow: it is rounded half-even to the last digit
// that fits (1 / 3 = 0.3333333333333333333333333333). Zero is never negative.
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;

    // Every integer type converts exactly and implicitly, so `coins + 5` reads naturally.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value)  // NOLINT(google-explicit-constructor)
        : low_(Magnitude(value)), negative_(value < 0) {}

    // Rounded half-even to 15 (double) or 7 (float) significant digits first, so 0.1 becomes exactly 0.1;
    // trailing zeros are dropped and digits beyond the 28th decimal place are rounded away.
    explicit Decimal(double value);
    explicit Decimal(float value);
    static std::optional<Decimal> TryFromDouble(double value);
    static std::optional<Decimal> TryFromFloat(float value);

    // Raw representation: mantissa = high * 2^64 + low; nullopt when scale is outside 0..28.
    static std::optional<Decimal> FromParts(uint64_t low, uint32_t high, int scale, bool negative);

    // Strict text: optional '+' or '-', digits with at most one '.', at least one digit ("1.", ".5" ok).
    // No blanks, no exponent, no group separators. Digits past the 28th decimal place (or past what fits
    // in 96 bits) are rounded half-even; an integer part that does not fit gives nullopt.
    static std::optional<Decimal> Parse(std::string_view text);

    static Decimal MaxValue();  //  79228162514264337593543950335
    static Decimal MinValue();  // -79228162514264337593543950335

    static std::optional<Decimal> TryAdd(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TrySubtract(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TryMultiply(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TryDivide(const Decimal& a, const Decimal& b);
    // Sign of the dividend, exact: 5.5 % 2 = 1.5, -5.5 % 2 = -1.5.
    static std::optional<Decimal> TryRemainder(const Decimal& a, const Decimal& b);

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }

    // Compares values, not representations: 1.0 == 1.00 (ToString still tells them apart).
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);

    // Floor, Ceiling and Truncate give scale 0.
    Decimal Floor() const;
    Decimal Ceiling() const;
    Decimal Truncate() const;
    // Rounds to `digits` decimal places (clamped to 0..28); a value with fewer places is returned as is.
    Decimal Round(int digits = 0, DecimalRounding mode = DecimalRounding::HalfEven) const;
    Decimal Abs() const;

    bool IsZero() const { return low_ == 0 && high_ == 0; }
    bool IsNegative() const { return negative_; }
    bool IsInteger() const;
    int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }
    int Scale() const { return scale_; }
    uint64_t MantissaLow() const { return low_; }
    uint32_t MantissaHigh() const { return high_; }

    // Nearest double / float to the exact value.
    double ToDouble() const;
    float ToFloat() const;
    // Truncates toward zero; the plain form saturates and raises the overflow flag.
    int64_t ToInt64() const;
    std::optional<int64_t> TryToInt64() const;
    std::optional<uint64_t> TryToUInt64() const;

    // Plain decimal text, never an exponent, trailing zeros of the scale kept: "1.50", "-0.001", "0".
    std::string ToString() const;
    void AppendTo(std::string& out) const;

    static bool OverflowFlag();
    static void ClearOverflowFlag();

private:
    friend class DecimalArithmetic;

    template <std::integral T>
    static constexpr uint64_t Magnitude(T value) {
        if constexpr (std::is_signed_v<T>) {
            return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        } else {
            return static_cast<uint64_t>(value);
        }
    }

    uint64_t low_ = 0;
    uint32_t high_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace engine
