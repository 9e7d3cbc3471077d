// Decimal arithmetic: every operation computes the exact result in 256 bits, then rounds it half-even
// to the largest scale (at most 28) whose mantissa still fits in 96 bits.
#include "engine/math/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/math/UInt256.h"

namespace engine {

namespace {

// Implements a signed decimal made of a 96-bit mantissa, a scale from 0 to 28 and a sign.
// DecimalArithmetic works on whole mantissas in wide integers; sums and products are rounded back
// into range by Fit, while Divide and Parse build their result digit by digit. Each operation
// yields an Outcome: the Try functions turn a failed one into nullopt, while the operators return
// its fallback value and set a thread-local flag. That flag stays set until ClearOverflowFlag, so
// clear it before a calculation you want to test. Binary floats come in through scientific text
// and go out through plain text.
thread_local bool tOverflowed = false;

constexpr UInt128 kMaxMantissa = (UInt128{1} << 96) - 1;
// The text of a Decimal never needs more: sign, "0.", 28 places or 29 digits.
constexpr size_t kMaxTextLength = 40;

// Down and Up point to negative and positive infinity, so their effect depends on the sign; the
// other three treat both signs alike.
enum class Direction { HalfEven, HalfAway, TowardZero, Down, Up };

Direction FromPublic(DecimalRounding mode) {
    return mode == DecimalRounding::HalfEven ? Direction::HalfEven : Direction::HalfAway;
}

// Whether a quotient whose dropped part is remainder/divisor moves one step away from zero.
bool RoundsAway(const UInt256& remainder, const UInt256& divisor, bool quotientOdd, bool negative,
                Direction direction) {
    // An exact quotient is not moved by any direction.
    if (remainder.IsZero()) return false;
    switch (direction) {
        case Direction::TowardZero:
            return false;
        // The step is away from zero, so flooring takes it only for negatives: -2.5 becomes -3,
        // while 2.5 stays at 2.
        case Direction::Down:
            return negative;
        case Direction::Up:
            return !negative;
        default:
            break;
    }
    // Doubling the remainder compares it with half the divisor without halving an odd divisor.
    const auto half = (remainder + remainder) <=> divisor;
    if (half != 0) return half > 0;
    // Exactly half way: HalfAway takes the step, HalfEven only from an odd quotient, so 2.5
    // becomes 2 and 3.5 becomes 4.
    return direction == Direction::HalfAway || quotientOdd;
}

// Writes the lowest digit first and returns the count. The loop body runs before the test so that
// zero still gives one digit.
int WriteDigitsReversed(UInt128 value, char* reversed) {
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return count;
}

}  // namespace

// Private helper with access to the representation; every result passes through Make or Fit.
class DecimalArithmetic {
public:
    struct Outcome {
        Decimal value;  // saturated when !ok
        bool ok;
    };

    static UInt128 Mantissa(const Decimal& d) { return (static_cast<UInt128>(d.high_) << 64) | d.low_; }

    // Zero loses its sign here, so no result prints as "-0". Nothing is checked: the caller must
    // pass a mantissa of at most 96 bits, as higher bits are cut off, and a scale from 0 to 28.
    static Decimal Make(UInt128 mantissa, int scale, bool negative) {
        Decimal d;
        d.low_ = static_cast<uint64_t>(mantissa);
        d.high_ = static_cast<uint32_t>(mantissa >> 64);
        d.scale_ = static_cast<uint8_t>(scale);
        d.negative_ = negative && mantissa != 0;
        return d;
    }

    static Decimal Saturated(bool negative) { return Make(kMaxMantissa, 0, negative); }

    // Rounds the exact value/10^scale half-even to something representable; nullopt when even scale 0
    // does not fit.
    static std::optional<Decimal> Fit(const UInt256& value, int scale, bool negative) {
        // A value that already fits keeps its scale, trailing zeros included.
        if (scale <= Decimal::kMaxScale && value <= UInt256(kMaxMantissa)) {
            return Make(value.Low128(), scale, negative);
        }
        // Estimates how many digits must go, without overshooting. A value of n bits is at least
        // 2^(n-1), hence 97 rather than 96, and 30103/100000 approximates log10(2). For 107 bits
        // this gives 10 bits over and a first try at 3 digits; 2^106 / 1000 is still above 96
        // bits, so the loop goes on to 4.
        const int bitsOver = value.BitLength() - 97;
        int drop = std::max({0, scale - Decimal::kMaxScale, bitsOver > 0 ? bitsOver * 30103 / 100000 : 0});
        // Each try divides the original value again, so rounding happens once; rounding 1.49 to
        // 1.5 and then to 2 would be wrong. The loop ends at drop == scale because digits before
        // the point cannot be dropped.
        for (; drop <= scale; ++drop) {
            const UInt256 divisor = UInt256::Pow10(drop);
            auto [quotient, remainder] = UInt256::DivMod(value, divisor);
            if (RoundsAway(remainder, divisor, quotient.IsOdd(), negative, Direction::HalfEven)) {
                quotient = quotient + UInt256(1);
            }
            // Tested after rounding, since the step up can carry the quotient past the maximum;
            // one more digit is then dropped.
            if (quotient <= UInt256(kMaxMantissa)) return Make(quotient.Low128(), scale - drop, negative);
        }
        return std::nullopt;
    }

    static Outcome FromFit(std::optional<Decimal> fitted, bool negative) {
        if (fitted) return {*fitted, true};
        return {Saturated(negative), false};
    }

    // The scale must not be below d's own. A 96-bit mantissa times at most 10^28 stays within 190
    // bits, so neither this nor the sum of two such values overflows 256 bits.
    static UInt256 Aligned(const Decimal& d, int scale) {
        return UInt256(Mantissa(d)) * UInt256::Pow10(scale - d.scale_);
    }

    // Subtraction is addition with b's sign flipped. Equal signs add the magnitudes; otherwise the
    // smaller is taken from the larger, which also gives the sign, so the unsigned difference
    // cannot wrap. 1.5 - 2.25 aligns to 150 and 225 and gives 75 at scale 2 with the flipped sign
    // of b: -0.75.
    static Outcome Add(const Decimal& a, const Decimal& b, bool negateB) {
        const bool bNegative = b.negative_ != negateB;
        const int scale = std::max(a.scale_, b.scale_);
        const UInt256 left = Aligned(a, scale);
        const UInt256 right = Aligned(b, scale);
        if (a.negative_ == bNegative) return FromFit(Fit(left + right, scale, a.negative_), a.negative_);
        if (left >= right) return FromFit(Fit(left - right, scale, a.negative_), a.negative_);
        return FromFit(Fit(right - left, scale, bNegative), bNegative);
    }

    static Outcome Multiply(const Decimal& a, const Decimal& b) {
        const bool negative = a.negative_ != b.negative_;
        const UInt256 product = UInt256(Mantissa(a)) * UInt256(Mantissa(b));
        // Scales add up to as much as 56, and the product needs at most 192 bits; Fit brings both
        // back into range.
        return FromFit(Fit(product, a.scale_ + b.scale_, negative), negative);
    }

    static Outcome Divide(const Decimal& a, const Decimal& b) {
        const bool negative = a.negative_ != b.negative_;
        const UInt128 divisor = Mantissa(b);
        // Division by zero always fails; the fallback value is 0 for a zero dividend, otherwise
        // the extreme with a's sign.
        if (divisor == 0) return {a.IsZero() ? Decimal() : Saturated(a.negative_), false};
        // Dividing the mantissas gives a result at scale a - b. If that is negative, the numerator
        // is multiplied up so that the scale starts at 0: for 6 / 0.25 it is -2, so 600 / 25 gives
        // 24 at scale 0.
        const int natural = a.scale_ - b.scale_;
        int scale = std::max(natural, 0);
        const UInt256 numerator = UInt256(Mantissa(a)) * UInt256::Pow10(scale - natural);
        const auto [wideQuotient, wideRemainder] = UInt256::DivMod(numerator, UInt256(divisor));
        // Happens only at scale 0: with a positive scale the numerator is a's own mantissa and the
        // quotient is no larger. So there is no decimal place left to give up.
        if (wideQuotient > UInt256(kMaxMantissa)) return {Saturated(negative), false};
        UInt128 quotient = wideQuotient.Low128();
        UInt128 remainder = wideRemainder.Low128();
        // More quotient digits while they exist and fit; an exact quotient stops at its own last digit.
        while (remainder != 0 && scale < Decimal::kMaxScale) {
            // One step of long division; the remainder is below 2^96, so ten times it fits in 128
            // bits. 1 / 8 starts at quotient 0, remainder 1 and goes through 1 and 12 to 125 at
            // scale 3, where the remainder is 0.
            const UInt128 shifted = remainder * 10;
            const UInt128 digit = shifted / divisor;
            if (quotient * 10 + digit > kMaxMantissa) break;
            quotient = quotient * 10 + digit;
            remainder = shifted - digit * divisor;
            ++scale;
        }
        // What remains decides the last digit: 1 / 3 ends in 3, while 2 / 3 is raised to end in 7.
        if (!RoundsAway(UInt256(remainder), UInt256(divisor), (quotient & 1) != 0, negative,
                        Direction::HalfEven)) {
            return {Make(quotient, scale, negative), true};
        }
        return FromFit(IncrementMantissa(quotient, scale, negative), negative);
    }

    // quotient + 1 at `scale`, knowing the exact value lies strictly between quotient and quotient + 1.
    static std::optional<Decimal> IncrementMantissa(UInt128 quotient, int scale, bool negative) {
        if (quotient < kMaxMantissa) return Make(quotient + 1, scale, negative);
        // At scale 0 there is no place to give up, so the result is out of range.
        if (scale == 0) return std::nullopt;
        // The exact value is in (2^96 - 1, 2^96): one place less rounds it to floor(2^96 / 10) + 1.
        return Make((kMaxMantissa + 1) / 10 + 1, scale - 1, negative);
    }

    // The result takes the sign of a, as in C++ integer remainder: -7.5 % 2 aligns to 75 and 20,
    // leaving 15 at scale 1, or -1.5.
    static Outcome Remainder(const Decimal& a, const Decimal& b) {
        if (b.IsZero()) return {Decimal(), false};
        const int scale = std::max(a.scale_, b.scale_);
        const auto division = UInt256::DivMod(Aligned(a, scale), Aligned(b, scale));
        // The remainder is below both aligned operands, and one of them is an unscaled mantissa.
        return {Make(division.remainder.Low128(), scale, a.negative_), true};
    }

    // Values are compared, not representations: 1.0 and 1.00 are equivalent though stored
    // differently, hence the weak ordering. Signs decide first, which also settles zero against
    // non-zero; with equal signs the aligned magnitudes decide, in reverse for negatives.
    static std::weak_ordering Compare(const Decimal& a, const Decimal& b) {
        if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
        const int scale = std::max(a.scale_, b.scale_);
        const auto magnitude = Aligned(a, scale) <=> Aligned(b, scale);
        return a.negative_ ? 0 <=> magnitude : magnitude <=> 0;
    }

    static Decimal RoundToScale(const Decimal& d, int target, Direction direction) {
        // A value with no more places than asked is returned as it is, not padded with zeros.
        if (d.scale_ <= target) return d;
        const UInt128 divisor = UInt256::Pow10(d.scale_ - target).Low128();
        const UInt128 mantissa = Mantissa(d);
        UInt128 quotient = mantissa / divisor;
        if (RoundsAway(UInt256(mantissa % divisor), UInt256(divisor), (quotient & 1) != 0, d.negative_,
                       direction)) {
            ++quotient;  // cannot pass the maximum: at least one digit was dropped
        }
        return Make(quotient, target, d.negative_);
    }

    // Needs room for kMaxTextLength characters and writes no terminating null. All places are
    // kept, so 1.50 prints with its zero.
    static size_t WriteText(const Decimal& d, char* out) {
        char reversed[kMaxTextLength];
        const int digits = WriteDigitsReversed(Mantissa(d), reversed);
        size_t length = 0;
        if (d.negative_) out[length++] = '-';
        // Zero or negative when the value is below 1. Mantissa 5 at scale 3 gives 1 - 3 = -2: a
        // leading "0", the point, two filler zeros and then the digit, making "0.005". Mantissa
        // 12345 at scale 2 gives 3, making "123.45".
        const int integerDigits = digits - d.scale_;
        if (integerDigits <= 0) out[length++] = '0';
        for (int i = digits - 1; i >= d.scale_; --i) out[length++] = reversed[i];
        if (d.scale_ == 0) return length;
        out[length++] = '.';
        for (int i = integerDigits; i < 0; ++i) out[length++] = '0';
        for (int i = std::min(digits, static_cast<int>(d.scale_)) - 1; i >= 0; --i)
            out[length++] = reversed[i];
        return length;
    }

    static std::optional<Decimal> FromScientific(std::string_view text, bool negative);
    static Decimal WithoutTrailingZeros(const Decimal& d);
    static std::optional<Decimal> Parse(std::string_view text);
};

namespace {

using Arith = DecimalArithmetic;

Decimal Unchecked(const Arith::Outcome& outcome) {
    if (!outcome.ok) tOverflowed = true;
    return outcome.value;
}

std::optional<Decimal> Checked(const Arith::Outcome& outcome) {
    if (!outcome.ok) return std::nullopt;
    return outcome.value;
}

// Chooses the fallback for a failed conversion and sets the overflow flag: NaN becomes 0, and
// infinities and values out of range become the extreme of their sign.
Decimal SaturateConversion(std::optional<Decimal> converted, double source) {
    if (converted) return *converted;
    tOverflowed = true;
    if (std::isnan(source)) return Decimal();
    return source < 0 ? Decimal::MinValue() : Decimal::MaxValue();
}

// Round-trips a binary float through `significantDigits` decimal digits, as the conversion promises.
template <typename Float>
std::optional<Decimal> FromBinary(Float value, int significantDigits) {
    if (!std::isfinite(value)) return std::nullopt;
    // Handled apart because FromScientific strips trailing zeros in a loop that would not end on a
    // zero mantissa.
    if (value == 0) return Decimal();
    char buffer[64];
    // The precision counts digits after the point, so one less than the significant digits. At 15
    // digits the double sum 0.1 + 0.2 is written as 3.00000000000000e-01 and arrives as 0.3,
    // without its binary error.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    const bool negative = buffer[0] == '-';
    return Arith::FromScientific(std::string_view(buffer, result.ptr).substr(negative ? 1 : 0), negative);
}

}  // namespace

// `text` is "d.ddde+XX" from to_chars.
std::optional<Decimal> DecimalArithmetic::FromScientific(std::string_view text, bool negative) {
    const size_t exponentAt = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);
    if (exponent > 28) return std::nullopt;  // at least 10^29, beyond the largest mantissa
    if (exponent < -29) return Decimal();    // below half of 10^-28
    UInt128 digits = 0;
    int fractionDigits = 0;
    for (const char c : text.substr(0, exponentAt)) {
        if (c == '.') continue;
        digits = digits * 10 + static_cast<UInt128>(c - '0');
        ++fractionDigits;
    }
    fractionDigits -= 1;  // the digit before the point
    while (digits % 10 == 0) {
        digits /= 10;
        --fractionDigits;
    }
    // For 1.25000000000000e+01 the digits shrink to 125 with 2 fraction digits, so the power is 1
    // - 2 = -1 and the result is 125 at scale 1, or 12.5.
    const int power = exponent - fractionDigits;  // value = digits * 10^power
    if (power >= 0) return Fit(UInt256(digits) * UInt256::Pow10(power), 0, negative);
    // The scale can exceed 28 here; Fit rounds the extra places away.
    const auto fitted = Fit(UInt256(digits), -power, negative);
    return fitted ? WithoutTrailingZeros(*fitted) : fitted;
}

// Rounding away the places beyond 28 can leave zeros behind (9.5e-28 becomes 10e-28); a converted
// binary value never keeps them.
Decimal DecimalArithmetic::WithoutTrailingZeros(const Decimal& d) {
    UInt128 mantissa = Mantissa(d);
    int scale = d.scale_;
    // Testing the scale also ends the loop for a zero mantissa, left when a tiny value is rounded
    // away; it comes out at scale 0.
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return Make(mantissa, scale, d.negative_);
}

// Accepts one optional sign and digits with at most one point; spaces, exponents and separators
// are rejected. "5." and ".5" are valid, a lone "." or an empty text is not. Trailing zeros count
// towards the scale, so "1.50" has scale 2.
std::optional<Decimal> DecimalArithmetic::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    UInt128 mantissa = 0;
    int scale = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    int firstDropped = -1;  // first digit that no longer fits, then whether anything non-zero follows
    bool droppedTail = false;
    for (const char c : text) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        const auto digit = static_cast<UInt128>(c - '0');
        // After the first dropped digit, the rest are still checked as digits but matter only for
        // breaking a tie.
        if (firstDropped >= 0) {
            if (!seenPoint) return std::nullopt;
            droppedTail = droppedTail || digit != 0;
        } else if (mantissa * 10 + digit > kMaxMantissa || (seenPoint && scale == Decimal::kMaxScale)) {
            // A digit before the point cannot be dropped without changing the magnitude, so the
            // number is out of range.
            if (!seenPoint) return std::nullopt;
            firstDropped = static_cast<int>(digit);
        } else {
            mantissa = mantissa * 10 + digit;
            scale += seenPoint ? 1 : 0;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Rounds half-even from the dropped digits: a first digit of 5 followed only by zeros moves an
    // odd mantissa up and leaves an even one.
    const bool up = firstDropped > 5 || (firstDropped == 5 && (droppedTail || (mantissa & 1) != 0));
    // Rounding up can still fail: 79228162514264337593543950335.5 is half way above the largest
    // mantissa, which is odd, and no place is left to drop, so the result is nullopt.
    return up ? IncrementMantissa(mantissa, scale, negative) : Make(mantissa, scale, negative);
}

Decimal::Decimal(double value) : Decimal(SaturateConversion(TryFromDouble(value), value)) {}
Decimal::Decimal(float value) : Decimal(SaturateConversion(TryFromFloat(value), value)) {}
std::optional<Decimal> Decimal::TryFromDouble(double value) {
    return FromBinary(value, 15);
}
std::optional<Decimal> Decimal::TryFromFloat(float value) {
    return FromBinary(value, 7);
}

std::optional<Decimal> Decimal::FromParts(uint64_t low, uint32_t high, int scale, bool negative) {
    // Every 96-bit mantissa is valid, so the scale is the only part to check.
    if (scale < 0 || scale > kMaxScale) return std::nullopt;
    return Arith::Make((static_cast<UInt128>(high) << 64) | low, scale, negative);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    return Arith::Parse(text);
}
Decimal Decimal::MaxValue() {
    return Arith::Saturated(false);
}
Decimal Decimal::MinValue() {
    return Arith::Saturated(true);
}

std::optional<Decimal> Decimal::TryAdd(const Decimal& a, const Decimal& b) {
    return Checked(Arith::Add(a, b, false));
}
std::optional<Decimal> Decimal::TrySubtract(const Decimal& a, const Decimal& b) {
    return Checked(Arith::Add(a, b, true));
}
std::optional<Decimal> Decimal::TryMultiply(const Decimal& a, const Decimal& b) {
    return Checked(Arith::Multiply(a, b));
}
std::optional<Decimal> Decimal::TryDivide(const Decimal& a, const Decimal& b) {
    return Checked(Arith::Divide(a, b));
}
std::optional<Decimal> Decimal::TryRemainder(const Decimal& a, const Decimal& b) {
    return Checked(Arith::Remainder(a, b));
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return Unchecked(Arith::Add(a, b, false));
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return Unchecked(Arith::Add(a, b, true));
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    return Unchecked(Arith::Multiply(a, b));
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    return Unchecked(Arith::Divide(a, b));
}
Decimal operator%(const Decimal& a, const Decimal& b) {
    return Unchecked(Arith::Remainder(a, b));
}

// The range is symmetric, so negation cannot overflow; negating zero gives plain zero.
Decimal Decimal::operator-() const {
    return Arith::Make(Arith::Mantissa(*this), scale_, !negative_);
}
Decimal Decimal::Abs() const {
    return Arith::Make(Arith::Mantissa(*this), scale_, false);
}

bool operator==(const Decimal& a, const Decimal& b) {
    return Arith::Compare(a, b) == 0;
}
std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return Arith::Compare(a, b);
}

Decimal Decimal::Floor() const {
    return Arith::RoundToScale(*this, 0, Direction::Down);
}
// Steps toward positive infinity: 2.1 becomes 3 and -2.5 becomes -2.
Decimal Decimal::Ceiling() const {
    return Arith::RoundToScale(*this, 0, Direction::Up);
}
Decimal Decimal::Truncate() const {
    return Arith::RoundToScale(*this, 0, Direction::TowardZero);
}

// Digits outside 0 to 28 are clamped, so a negative count rounds to a whole number rather than to
// tens.
Decimal Decimal::Round(int digits, DecimalRounding mode) const {
    return Arith::RoundToScale(*this, std::clamp(digits, 0, kMaxScale), FromPublic(mode));
}

// Judges the value, not the scale: 2.00 is an integer, as 200 % 100 is 0.
bool Decimal::IsInteger() const {
    return Arith::Mantissa(*this) % UInt256::Pow10(scale_).Low128() == 0;
}

// Going through text lets from_chars pick the nearest double in one rounding; dividing a converted
// mantissa by a power of ten could round more than once.
double Decimal::ToDouble() const {
    char text[kMaxTextLength];
    const size_t length = Arith::WriteText(*this, text);
    double value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

float Decimal::ToFloat() const {
    char text[kMaxTextLength];
    const size_t length = Arith::WriteText(*this, text);
    float value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

std::optional<int64_t> Decimal::TryToInt64() const {
    const UInt128 whole = Arith::Mantissa(Truncate());
    // The negative range reaches one further, to a magnitude of 2^63.
    const UInt128 limit = static_cast<UInt128>(std::numeric_limits<int64_t>::max()) + (negative_ ? 1 : 0);
    if (whole > limit) return std::nullopt;
    const auto magnitude = static_cast<uint64_t>(whole);
    // Negated while unsigned, where wrapping is defined; 2^63 is too large for int64_t, so it
    // could not be converted first and negated afterwards.
    return negative_ ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<uint64_t> Decimal::TryToUInt64() const {
    const Decimal whole = Truncate();
    // The sign is tested after truncation: -0.5 becomes a zero without a sign and converts to 0,
    // while -1 is refused.
    if (whole.negative_ || whole.high_ != 0) return std::nullopt;
    return whole.low_;
}

int64_t Decimal::ToInt64() const {
    if (const auto value = TryToInt64()) return *value;
    tOverflowed = true;
    // Out of range, the result is the limit on the value's own side, with the overflow flag set.
    return negative_ ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

std::string Decimal::ToString() const {
    std::string text;
    AppendTo(text);
    return text;
}

void Decimal::AppendTo(std::string& out) const {
    char text[kMaxTextLength];
    // WriteText fills the buffer while the arguments are evaluated, so append reads finished text;
    // its return value gives the length.
    out.append(text, Arith::WriteText(*this, text));
}

bool Decimal::OverflowFlag() {
    return tOverflowed;
}
void Decimal::ClearOverflowFlag() {
    tOverflowed = false;
}

}  // namespace engine
