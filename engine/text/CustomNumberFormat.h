// Picture formats such as "0", "#0.##", "#,##0.00" or "0.0%": digit placeholders, one decimal point,
// group and scaling commas, percent signs and literal text (quoted, escaped with '\' or plain).
// Not supported: ';' sections and exponents ('E'); those characters are copied as literal text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text/NumberDigits.h"

namespace engine {

class CustomNumberFormat {
public:
    explicit CustomNumberFormat(std::string_view pattern);

    // Rounds half away from zero to the pattern's decimal places; a result of zero carries no sign.
    void Append(std::string& out, NumberDigits digits) const;

private:
    void Scan();
    void AppendIntegerDigit(std::string& out, const NumberDigits& digits, int positionFromRight) const;

    std::string_view pattern_;
    int integerPlaceholders_ = 0;
    int firstIntegerZero_ = -1;  // index among the integer placeholders, -1 without any '0'
    int fractionPlaceholders_ = 0;
    int minFractionDigits_ = 0;  // up to the last '0' after the point
    int scalingCommas_ = 0;      // each divides by 1000
    int percentSigns_ = 0;       // each multiplies by 100
    bool hasPoint_ = false;
    bool grouping_ = false;
};

}  // namespace engine
