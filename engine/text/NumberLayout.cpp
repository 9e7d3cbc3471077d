// Standard number layouts; all digits come from NumberDigits, so no locale is ever consulted.
#include "engine/text/NumberLayout.h"

#include <algorithm>
#include <charconv>

namespace engine::number_layout {

namespace {

// Turns digits of the form 0.d1d2... x 10^exponent into text appended to `out`, which is never
// cleared. AppendSpecial alone looks at the NaN and infinity flags, so a caller has to pick it
// before the general or fixed layout. Those two put the sign first and then read digits by index,
// relying on DigitAt to give '0' outside the stored ones. Padded and hexadecimal output work
// straight from integers.
void AppendSign(std::string& out, const NumberDigits& digits, bool showNegativeZero) {
    if (digits.IsNegative() && (!digits.IsZero() || showNegativeZero)) out += '-';
}

void AppendExponent(std::string& out, int exponent) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    char text[8];
    const auto end = std::to_chars(text, text + sizeof text, exponent < 0 ? -exponent : exponent).ptr;
    if (end - text < 2) out += '0';
    out.append(text, end);
}

void AppendScientific(std::string& out, const NumberDigits& digits) {
    out += digits.DigitAt(0);
    if (digits.Count() > 1) out += '.';
    for (int i = 1; i < digits.Count(); ++i) out += digits.DigitAt(i);
    // The stored point sits before the first digit and the written one after it, hence the minus
    // one: 1234 has exponent 4 and gives 1.234E+03.
    AppendExponent(out, digits.Exponent() - 1);
}

}  // namespace

void AppendSpecial(std::string& out, const NumberDigits& digits) {
    if (digits.IsNaN()) {
        out += "NaN";
        return;
    }
    if (digits.IsNegative()) out += '-';
    out += "\u221E";
}

void AppendGeneral(std::string& out, const NumberDigits& digits, int threshold, bool showNegativeZero) {
    AppendSign(out, digits, showNegativeZero);
    const int exponent = digits.Exponent();
    if (digits.IsZero()) {
        // An exponent of -3 still lands here: 0.000123 is 0.123 x 10^-3, so three zeros precede
        // 123.
        out += '0';
    } else if (exponent > threshold || exponent < -3) {
        AppendScientific(out, digits);
    } else if (exponent <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent), '0');
        for (int i = 0; i < digits.Count(); ++i) out += digits.DigitAt(i);
    } else {
        // Runs to the exponent, not the count, so 1200 stored as "12" gets its zeros back.
        for (int i = 0; i < exponent; ++i) out += digits.DigitAt(i);
        if (digits.Count() > exponent) out += '.';
        for (int i = exponent; i < digits.Count(); ++i) out += digits.DigitAt(i);
    }
}

void AppendFixed(std::string& out, NumberDigits digits, int decimals, bool grouping, bool showNegativeZero) {
    // Rounding comes before the integer digits are counted because a carry can add one: 9.99 to
    // one place becomes 10.0.
    digits.RoundToFraction(decimals);
    AppendSign(out, digits, showNegativeZero);
    const int integerDigits = digits.IntegerDigitCount();
    if (integerDigits == 0) out += '0';
    for (int p = integerDigits - 1; p >= 0; --p) {
        out += digits.IntegerDigitFromRight(p);
        if (grouping && p > 0 && p % 3 == 0) out += ',';
    }
    if (decimals <= 0) return;
    out += '.';
    // A negative exponent starts at negative indices, which read as '0': 0.05 has exponent -1 and
    // gives '0', then '5'.
    for (int i = 0; i < decimals; ++i) out += digits.DigitAt(digits.Exponent() + i);
}

// The sign is not counted in `minDigits`: -5 with 3 gives "-005".
void AppendPadded(std::string& out, uint64_t magnitude, bool negative, int minDigits) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, magnitude).ptr;
    if (negative && magnitude != 0) out += '-';
    out.append(static_cast<size_t>(std::max(0, minDigits - static_cast<int>(end - text))), '0');
    out.append(text, end);
}

void AppendHex(std::string& out, uint64_t bits, int minDigits, bool uppercase) {
    const char* alphabet = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[16];
    int length = 0;
    // Digits come out lowest first; testing at the end lets zero still yield one digit.
    do {
        reversed[length++] = alphabet[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    out.append(static_cast<size_t>(std::max(0, minDigits - length)), '0');
    while (length > 0) out += reversed[--length];
}

}  // namespace engine::number_layout
