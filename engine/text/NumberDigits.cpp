// Digit extraction uses std::to_chars only: exact, locale-free, and free of heap allocation.
#include "engine/text/NumberDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

// Converts numbers to decimal digits and rounds them. A value is 0.d1d2d3... times ten to
// exponent_: 1234.5 is digits 12345 with exponent 4, and 0.05 is digit 5 with exponent -1. The
// finite conversions end in TrimTrailingZeros, so equal magnitudes share one form and zero has no
// digits and exponent 0. ShiftPoint then moves the exponent, and both public roundings meet in
// RoundKeeping, which keeps that form. The sign is stored apart and survives rounding to zero.
NumberDigits NumberDigits::FromInteger(uint64_t magnitude, bool negative) {
    NumberDigits result;
    result.negative_ = negative;
    char reversed[24];
    int length = 0;
    for (; magnitude != 0; magnitude /= 10) reversed[length++] = static_cast<char>('0' + magnitude % 10);
    for (int i = 0; i < length; ++i) result.digits_[i] = reversed[length - 1 - i];
    result.count_ = length;
    result.exponent_ = length;
    result.TrimTrailingZeros();
    return result;
}

NumberDigits NumberDigits::FromDecimal(const Decimal& value) {
    char reversed[32];
    int length = 0;
    __extension__ unsigned __int128 mantissa =
        (static_cast<unsigned __int128>(value.MantissaHigh()) << 64) | value.MantissaLow();
    for (; mantissa != 0; mantissa /= 10)
        reversed[length++] = static_cast<char>('0' + static_cast<int>(mantissa % 10));
    NumberDigits result;
    result.negative_ = value.IsNegative();
    for (int i = 0; i < length; ++i) result.digits_[i] = reversed[length - 1 - i];
    result.count_ = length;
    // The scale counts decimals: mantissa 150 with scale 2 gives exponent 1 and, once trimmed,
    // digits 15, which is 1.5.
    result.exponent_ = length - value.Scale();
    result.TrimTrailingZeros();
    return result;
}

NumberDigits NumberDigits::FromSpecial(double value) {
    NumberDigits result;
    result.special_ = std::isnan(value) ? Special::NaN : Special::Infinite;
    // NaN drops its sign bit; infinity keeps its sign.
    result.negative_ = !std::isnan(value) && value < 0;
    return result;
}

NumberDigits NumberDigits::FromDoubleExact(double value) {
    if (!std::isfinite(value)) return FromSpecial(value);
    // Exactly as many fixed decimals as the value has binary fraction digits: nothing is rounded.
    int binaryExponent = 0;
    // frexp yields a fraction in [0.5, 1), and scaling it by 2^53 makes the full significand an
    // integer without loss.
    const auto mantissa =
        static_cast<uint64_t>(std::ldexp(std::frexp(std::fabs(value), &binaryExponent), 53));
    // Zero is singled out because __builtin_ctzll is undefined for it.
    const int trailingZeroBits = mantissa == 0 ? 0 : __builtin_ctzll(mantissa);
    // Each binary fraction digit needs one decimal. For 0.375 the exponent is -1 and the
    // significand 3 x 2^51, so 53 + 1 - 51 gives 3 decimals.
    const int fractionDigits = mantissa == 0 ? 0 : std::max(0, 53 - binaryExponent - trailingZeroBits);
    char text[1400];  // 309 integer digits or 1074 decimals at most
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, fractionDigits).ptr;
    return FromFixed(text, end);
}

NumberDigits NumberDigits::FromDoubleShortest(double value) {
    if (!std::isfinite(value)) return FromSpecial(value);
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    return FromScientific(text, end);
}

NumberDigits NumberDigits::FromFloatShortest(float value) {
    if (!std::isfinite(value)) return FromSpecial(value);
    char text[64];
    // Must stay on the float overload: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    return FromScientific(text, end);
}

// Reads "-d.ddde+XX" as printed by to_chars.
NumberDigits NumberDigits::FromScientific(const char* text, const char* end) {
    NumberDigits result;
    if (*text == '-') {
        result.negative_ = true;
        ++text;
    }
    for (; text != end && *text != 'e'; ++text) {
        if (*text != '.') result.digits_[result.count_++] = *text;
    }
    int exponent = 0;
    if (text != end) {
        ++text;
        // from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
        if (*text == '+') ++text;
        std::from_chars(text, end, exponent);
    }
    // The text has one digit before its point, the stored form none, hence the extra one:
    // "1.5e+02" gives digits 15 and exponent 3.
    result.exponent_ = exponent + 1;
    result.TrimTrailingZeros();
    return result;
}

// Reads "-ddd.ddd" as printed by to_chars.
NumberDigits NumberDigits::FromFixed(const char* text, const char* end) {
    NumberDigits result;
    if (*text == '-') {
        result.negative_ = true;
        ++text;
    }
    int integerDigits = 0;
    bool afterPoint = false;
    for (; text != end; ++text) {
        if (*text == '.') {
            afterPoint = true;
        } else if (result.count_ == 0 && *text == '0') {
            // "0.05" skips the zero before the point, counts the one after it as -1 and stores the
            // 5, ending at exponent -1.
            integerDigits -= afterPoint ? 1 : 0;  // a leading zero after the point lowers the exponent
        } else {
            integerDigits += afterPoint ? 0 : 1;
            result.digits_[result.count_++] = *text;
        }
    }
    result.exponent_ = integerDigits;
    result.TrimTrailingZeros();
    return result;
}

void NumberDigits::ShiftPoint(int places) {
    // Zero keeps exponent 0, the one form it has here.
    if (count_ != 0) exponent_ += places;
}

void NumberDigits::RoundToFraction(int fractionDigits) {
    // The exponent is the number of integer digits, so 12.345 at two decimals keeps 2 + 2 digits
    // and becomes 12.35.
    RoundKeeping(exponent_ + fractionDigits);
}
void NumberDigits::RoundToSignificant(int significantDigits) {
    RoundKeeping(significantDigits);
}

void NumberDigits::RoundKeeping(int keep) {
    if (keep >= count_) return;
    // The first digit lies beyond the place after the last one kept, so the value is under half a
    // unit: 0.004 at one decimal is zero.
    if (keep < 0) {
        count_ = 0;
        exponent_ = 0;
        return;
    }
    // The first dropped digit decides alone, which rounds halves away from zero as the sign is
    // separate. With keep at 0 this is the leading digit: 0.06 at one decimal becomes 0.1.
    const bool up = digits_[keep] >= '5';
    count_ = keep;
    if (up) {
        int i = count_ - 1;
        while (i >= 0 && digits_[i] == '9') --i;
        if (i < 0) {
            // The carry ran through every kept digit: 9.96 at one decimal keeps 99, which becomes
            // a single 1 with the exponent raised to 2, or 10.
            digits_[0] = '1';
            count_ = 1;
            ++exponent_;
        } else {
            ++digits_[i];
            // Nines passed by the carry would be trailing zeros, so they are dropped: 1.297 at two
            // decimals becomes digits 13.
            count_ = i + 1;
        }
    }
    // Rounding down can expose zeros, as when 1.204 at two decimals leaves 120, or leave no
    // digits, which resets the exponent.
    TrimTrailingZeros();
}

void NumberDigits::TrimTrailingZeros() {
    while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
    if (count_ == 0) exponent_ = 0;
}

}  // namespace engine
