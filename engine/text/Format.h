// The project's one text formatting module: composite patterns ("{0} / {1:N0}") and number formats
// with the rules of the game's managed origin and a fixed Chinese (China) culture:
// group separator ",", decimal point ".", negative "-n", percent "n%", infinity "∞", NaN "NaN".
// Nothing here reads the C or iostream locale, and nothing throws.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"

namespace engine {

// Appends `pattern` to `out` with its format items replaced. An item is
//   "{" index ["," alignment] [":" format] "}"
// (alignment pads with spaces to that many code points, right-aligned when positive, left when negative).
// "{{" and "}}" are literal braces. A malformed item, or one whose index has no argument, is copied
// character by character and scanning resumes right after its "{"; a stray "}" is copied as well.
void FormatTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
void FormatTo(std::string& out, std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        FormatTo(out, pattern, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        FormatTo(out, pattern, std::span<const FormatArg>(list));
    }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    FormatTo(out, pattern, args...);
    return out;
}

// One value with one format (the text after ':' in an item). An empty format gives the default text:
//   integers plain; Decimal as Decimal::ToString ("1.50"); bool "True"/"False"; text as is;
//   double and float as the shortest text that reads back as the same value, in fixed notation unless
//   the decimal exponent is below -4 or at least max(digits, 15) (float: 7): "0.1", "1", "-0",
//   "1E-05", "1E+15", "1.5E+300".
// Standard formats (a letter and up to three digits of precision; none means 2 for N, F and P):
//   N<k> grouped, k decimals     F<k> k decimals       P<k> value x 100, grouped, k decimals, then "%"
//   D<k> integers only: at least k digits               X<k> integers only: hexadecimal, X upper, x lower
//   G / R shortest default text                         G<k> k significant digits, general notation
// Any other letter with up to three digits (E, C, ...) falls back to the default text.
// Any other format is a picture ("0", "#0.##", "#,##0.00", "0%"; see CustomNumberFormat.h).
// Rounding is always half away from zero on the exact value: Decimals and integers exactly, doubles on
// their exact binary value, except that picture formats first round doubles to 15 and floats to 7
// significant digits. Standard formats keep the sign of a double that rounds to zero ("-0.00");
// Decimals, integers and picture formats never show "-0". Text, char and bool ignore the format.
void AppendNumber(std::string& out, const FormatArg& value, std::string_view format);
std::string FormatNumber(const FormatArg& value, std::string_view format);

}  // namespace engine
