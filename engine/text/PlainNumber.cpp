// Plain numbers: the shape is checked digit by digit and the bound before any conversion, so no text
// can overflow or round its way past the bound.
#include "engine/text/PlainNumber.h"

#include <charconv>

namespace engine {

namespace {

// Checks the shape of typed text first and converts it afterwards, so a refusal can name what is
// wrong. ParseDecimal splits at the point and hands the whole part to ParseWhole. AllDigits is
// true for empty text, which is why both parsers test for emptiness themselves.
bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

bool PlainNumber::ParseWhole(std::string_view text, long long min, long long max, long long& out,
                             std::string& why) {
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (text.empty()) {
        why = "is empty; give " + range;
        return false;
    }
    if (!AllDigits(text)) {
        why = "may hold only the digits 0-9; give " + range;
        return false;
    }
    long long n = 0;
    for (char c : text) {
        if (n > (max - (c - '0')) / 10) {
            why = "is larger than " + std::to_string(max);
            return false;
        }
        n = n * 10 + (c - '0');
    }
    // Tested only after the last digit, since a prefix may be below `min` when the number is not:
    // "12" passes through 1 with a minimum of 10.
    if (n < min) {
        why = "is smaller than " + std::to_string(min);
        return false;
    }
    out = n;
    return true;
}

bool PlainNumber::ParseDecimal(std::string_view text, long long max, double& out, std::string& why) {
    const std::string range =
        "a number from 0 to " + std::to_string(max) + " (digits, and a point between digits)";
    const size_t point = text.find('.');
    // Without a point, `point` is npos and this takes the entire text.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (text.empty()) {
        why = "is empty; give " + range;
        return false;
    }
    // A second point falls into `fraction` and fails there as a non-digit, as in "1.2.3".
    if (whole.empty() || !AllDigits(whole) ||
        (point != std::string_view::npos && (fraction.empty() || !AllDigits(fraction)))) {
        why = "may hold only the digits 0-9 and one point between digits; give " + range;
        return false;
    }
    long long wholeValue = 0;
    std::string wholeWhy;
    // Also true when there is no fraction, so with a maximum of 750 both "750" and "750.00" pass
    // while "750.01" does not.
    const bool fractionIsZero = fraction.find_first_not_of('0') == std::string_view::npos;
    if (!ParseWhole(whole, 0, max, wholeValue, wholeWhy) || (wholeValue == max && !fractionIsZero)) {
        why = "is larger than " + std::to_string(max);
        return false;
    }
    // The shape is checked, so the conversion reads the whole text.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return true;
}

}  // namespace engine
