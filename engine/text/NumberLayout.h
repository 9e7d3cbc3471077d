// Layouts of the standard number formats (general, fixed, padded, hexadecimal) over NumberDigits,
// with the fixed culture's symbols. Used by engine/text/Format.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/NumberDigits.h"

namespace engine::number_layout {

// "NaN", "∞" or "-∞".
void AppendSpecial(std::string& out, const NumberDigits& digits);
// Fixed notation unless the exponent is above `threshold` or below -3 (then "d.dddE+XX").
void AppendGeneral(std::string& out, const NumberDigits& digits, int threshold, bool showNegativeZero);
// Rounded half away from zero to exactly `decimals` places, optionally grouped by three with ",".
void AppendFixed(std::string& out, NumberDigits digits, int decimals, bool grouping, bool showNegativeZero);
// At least `minDigits` digits, zero-padded on the left.
void AppendPadded(std::string& out, uint64_t magnitude, bool negative, int minDigits);
void AppendHex(std::string& out, uint64_t bits, int minDigits, bool uppercase);

}  // namespace engine::number_layout
