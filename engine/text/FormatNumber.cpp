// One value with one format: dispatch between default text, standard formats and pictures.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/text/CustomNumberFormat.h"
#include "engine/text/Format.h"
#include "engine/text/NumberLayout.h"

namespace engine {

namespace {

// Prints one argument according to its format text. AppendNumber writes text, characters and bools
// directly and wraps the other kinds in a NumberValue, which supplies digits, bits or default text
// on request. AppendNumberValue then picks a path: default text for an empty format or a
// non-finite value, AppendStandard when ParseStandard recognises the format, and otherwise a
// CustomNumberFormat. AppendStandard itself returns to the default text for letters that do not
// apply to the value.
struct StandardFormat {
    char letter;    // as written: 'x' and 'X' differ
    int precision;  // -1 when absent
};

// A letter followed by up to three digits; anything longer or different is a picture.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (format.empty() || format.size() > 4 || !isLetter(format[0])) return std::nullopt;
    // Starts at 0 when digits follow, so that they accumulate correctly, and stays -1 for a lone
    // letter: "N" and "N0" remain distinct.
    int precision = format.size() == 1 ? -1 : 0;
    for (const char c : format.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        precision = precision * 10 + (c - '0');
    }
    return StandardFormat{format[0], precision};
}

// The numeric kinds of FormatArg seen the way the layouts need them.
class NumberValue {
public:
    // Keeps a reference, so the variant must outlive this object. It must hold a number: the
    // accessors end in std::get, which throws for text, char or bool.
    explicit NumberValue(const FormatArg::Value& value) : value_(value) {}

    bool IsInteger() const { return Is<int64_t>() || Is<uint64_t>(); }
    bool IsBinaryFloat() const { return Is<double>() || Is<float>(); }
    bool IsNegativeInteger() const { return Is<int64_t>() && std::get<int64_t>(value_) < 0; }
    // Negative values keep their two's complement pattern in 64 bits, so -1 has all 64 bits set
    // whatever integer type the caller passed.
    uint64_t IntegerBits() const {
        return Is<int64_t>() ? static_cast<uint64_t>(std::get<int64_t>(value_)) : std::get<uint64_t>(value_);
    }
    // Negating in unsigned arithmetic avoids signed overflow: the smallest int64_t yields 2^63,
    // which has no positive int64_t.
    uint64_t IntegerMagnitude() const { return IsNegativeInteger() ? 0 - IntegerBits() : IntegerBits(); }

    NumberDigits Exact() const {
        if (IsInteger()) return NumberDigits::FromInteger(IntegerMagnitude(), IsNegativeInteger());
        if (Is<Decimal>()) return NumberDigits::FromDecimal(std::get<Decimal>(value_));
        // Widening a float to double is exact, so both binary types share this path.
        return NumberDigits::FromDoubleExact(Binary());
    }

    NumberDigits Significant(int digits) const {
        NumberDigits rounded = Exact();
        rounded.RoundToSignificant(digits);
        return rounded;
    }

    // Pictures see binary floats through their customary display precision.
    NumberDigits ForPicture() const {
        // Hides binary noise: 1.005 is stored as 1.00499999999999989..., which 15 digits turn back
        // into 1.005, so "0.00" prints 1.01 while F2, working on the exact value, prints 1.00.
        NumberDigits digits = Exact();
        if (IsBinaryFloat()) digits.RoundToSignificant(Is<float>() ? 7 : 15);
        return digits;
    }

    bool IsSpecial() const { return IsBinaryFloat() && !std::isfinite(Binary()); }

    void AppendDefault(std::string& out) const {
        if (Is<Decimal>()) return std::get<Decimal>(value_).AppendTo(out);
        if (IsInteger()) return number_layout::AppendPadded(out, IntegerMagnitude(), IsNegativeInteger(), 1);
        // Floats need their own conversion, as their shortest text has fewer digits than that of
        // the widened double. Non-finite values come back as special digits for the next line.
        const NumberDigits digits = Is<float>() ? NumberDigits::FromFloatShortest(std::get<float>(value_))
                                                : NumberDigits::FromDoubleShortest(Binary());
        if (IsSpecial()) return number_layout::AppendSpecial(out, digits);
        // The limit grows with the digit count, so the float 16777216, which needs eight digits,
        // gets 8 instead of 7 and stays in fixed notation.
        number_layout::AppendGeneral(out, digits, std::max(digits.Count(), Is<float>() ? 7 : 15), true);
    }

private:
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    double Binary() const {
        return Is<float>() ? static_cast<double>(std::get<float>(value_)) : std::get<double>(value_);
    }

    const FormatArg::Value& value_;
};

void AppendStandard(std::string& out, const NumberValue& value, StandardFormat format) {
    using namespace number_layout;
    const bool negativeZero = value.IsBinaryFloat();
    // The default of 2 serves N, F and P; the other letters read format.precision themselves and
    // see -1 when it is absent.
    const int decimals = format.precision < 0 ? 2 : format.precision;
    switch (format.letter) {
        case 'N':
        case 'n':
            return AppendFixed(out, value.Exact(), decimals, true, negativeZero);
        case 'F':
        case 'f':
            return AppendFixed(out, value.Exact(), decimals, false, negativeZero);
        case 'P':
        case 'p': {
            NumberDigits digits = value.Exact();
            // Moves the point in the decimal digits instead of multiplying the double, which could
            // add a rounding error. It precedes rounding, so 0.125 with P0 becomes 12.5 and then
            // 13%.
            digits.ShiftPoint(2);
            AppendFixed(out, digits, decimals, true, negativeZero);
            out += '%';
            return;
        }
        case 'D':
        case 'd':
            // A break leads to the default text after the switch, so D or X on a double or Decimal
            // prints it plainly.
            if (!value.IsInteger()) break;
            return AppendPadded(out, value.IntegerMagnitude(), value.IsNegativeInteger(), format.precision);
        case 'X':
        case 'x':
            if (!value.IsInteger()) break;
            return AppendHex(out, value.IntegerBits(), format.precision, format.letter == 'X');
        case 'G':
        case 'g':
            // Covers both G and G0, which ask for no particular number of digits.
            if (format.precision <= 0) break;
            return AppendGeneral(out, value.Significant(format.precision), format.precision, negativeZero);
        default:
            break;
    }
    value.AppendDefault(out);
}

void AppendNumberValue(std::string& out, const NumberValue& value, std::string_view format) {
    // Special values must leave here, since neither the standard formats nor the pictures have
    // digits to lay out for infinity or NaN.
    if (format.empty() || value.IsSpecial()) return value.AppendDefault(out);
    // Tried before pictures, so "E5" counts as a standard format and gives default text, while
    // "N1000" is too long and is read as a picture.
    if (const auto standard = ParseStandard(format)) return AppendStandard(out, value, *standard);
    CustomNumberFormat(format).Append(out, value.ForPicture());
}

}  // namespace

void AppendNumber(std::string& out, const FormatArg& arg, std::string_view format) {
    const FormatArg::Value& value = arg.Get();
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        out += *text;
    } else if (const auto* character = std::get_if<char>(&value)) {
        out += *character;
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        out += *flag ? "True" : "False";
    } else {
        AppendNumberValue(out, NumberValue(value), format);
    }
}

std::string FormatNumber(const FormatArg& value, std::string_view format) {
    std::string out;
    AppendNumber(out, value, format);
    return out;
}

}  // namespace engine
