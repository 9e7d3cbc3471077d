// The decimal digits of a number as 0.d1 d2 ... dn x 10^exponent, the common ground of every number
// format: built exactly from integers, Decimals and binary floats, rounded without any locale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Decimal.h"

namespace engine {

class NumberDigits {
public:
    // An exact double has at most 767 significant digits.
    static constexpr int kCapacity = 800;

    static NumberDigits FromInteger(uint64_t magnitude, bool negative);
    static NumberDigits FromDecimal(const Decimal& value);
    // Every digit of the binary value (0.1 gives 0.1000000000000000055511151231257827...).
    static NumberDigits FromDoubleExact(double value);
    // The fewest digits that read back as the same double / float (0.1f gives 0.1).
    static NumberDigits FromDoubleShortest(double value);
    static NumberDigits FromFloatShortest(float value);

    bool IsNegative() const { return negative_; }
    bool IsZero() const { return count_ == 0; }
    bool IsNaN() const { return special_ == Special::NaN; }
    bool IsInfinite() const { return special_ == Special::Infinite; }
    int Count() const { return count_; }
    int Exponent() const { return exponent_; }
    // The digit at `index` (0 is the leading one); '0' outside the stored digits, negative indices included.
    char DigitAt(int index) const { return index >= 0 && index < count_ ? digits_[index] : '0'; }
    // Digit of the integer part, counted from the units place (0 = units).
    char IntegerDigitFromRight(int position) const { return DigitAt(exponent_ - 1 - position); }
    int IntegerDigitCount() const { return exponent_ > 0 ? exponent_ : 0; }
    int FractionDigitCount() const { return count_ > exponent_ ? count_ - exponent_ : 0; }

    // Multiplies by 10^places (percent is +2).
    void ShiftPoint(int places);
    // Both round half away from zero and drop trailing zeros; a value that rounds to zero keeps its sign
    // so that callers can decide whether "-0" is shown.
    void RoundToFraction(int fractionDigits);
    void RoundToSignificant(int significantDigits);

private:
    enum class Special : uint8_t { None, NaN, Infinite };

    static NumberDigits FromScientific(const char* text, const char* end);
    static NumberDigits FromFixed(const char* text, const char* end);
    static NumberDigits FromSpecial(double value);
    void RoundKeeping(int keep);
    void TrimTrailingZeros();

    char digits_[kCapacity];
    int count_ = 0;
    int exponent_ = 0;
    bool negative_ = false;
    Special special_ = Special::None;
};

}  // namespace engine
